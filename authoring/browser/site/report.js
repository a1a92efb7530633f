// The class report page: the files given (dropped or chosen) go to the
// editor's module (tessalum-author.js, report_module.cpp), which makes the
// page that tessalum-lesson report makes of them; it is shown in the frame,
// and can be saved or printed. The course's lessons and sources are told
// from the results by their names; without any, the report is of the site's
// sample course, whose sources the site holds. Nothing is sent anywhere.
import { kLessonNames } from '../facts.js';
import { saveFile } from '../save_file.js';
import { withBytesInModule } from './module_bytes.js';

const root = document.documentElement;
const element = (id) => document.getElementById(id);
const given = new Map();  // name: bytes, the later of two files of one name kept
let author = null;
let page = '';
let sampleCourse = null;  // the sample course's sources, name: bytes, fetched once

async function fetchSampleCourse() {
  if (sampleCourse) return sampleCourse;
  const sources = new Map();
  for (const name of kLessonNames) {
    try {
      const response = await fetch(`course-sources/${name}.lesson`);
      if (response.ok) sources.set(`${name}.lesson`, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      // Unreachable: the report says which lesson it lacks.
    }
  }
  sampleCourse = sources;
  return sources;
}

// BCC.lesson or BCC (any case): one of the course's lessons, or its source.
function isCourseFile(name) {
  const bare = name.replace(/\.lesson$/i, '').toUpperCase();
  return kLessonNames.includes(bare);
}

function showStatus(text) {
  element('report-status').textContent = text;
}

async function makeReport() {
  const names = [...given.keys()];
  const ownCourse = names.some(isCourseFile);
  const files = ownCourse || !given.size ? [...given] : [...(await fetchSampleCourse()), ...given];
  author._TessalumAuthorReportStart();
  for (const [name, bytes] of files) {
    withBytesInModule(author, bytes, (pointer) => author.ccall(
      'TessalumAuthorReportFile', null, ['string', 'number', 'number', 'number'],
      [name, pointer, bytes.length, isCourseFile(name) ? 1 : 0]));
  }
  const size = author._TessalumAuthorReport();
  page = size ? author.UTF8ToString(author._TessalumAuthorReportPage()) : '';
  const frame = element('report');
  frame.hidden = !page;
  frame.srcdoc = page;
  for (const id of ['save-report', 'print-report']) element(id).disabled = !page;
  element('clear-files').disabled = given.size === 0;
  element('given').textContent = names.length ? 'Given: ' + names.join(', ') : '';
  const results = names.filter((name) => !isCourseFile(name)).length;
  if (!page) {
    showStatus(given.size ? 'No report: ' + author.UTF8ToString(author._TessalumAuthorReportError()) : '');
  } else {
    showStatus(`The report of ${results} files of results, on ${ownCourse ? 'the lessons given' : 'the sample course'}.`);
  }
  root.dataset.reports = String(Number(root.dataset.reports) + 1);
}

async function addFiles(files) {
  for (const file of files) {
    try {
      given.set(file.name, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      showStatus(`${file.name} cannot be read: ${error.message}`);
    }
  }
  if (author) await makeReport();
}

function connectControls() {
  const drop = element('drop');
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    addFiles([...event.dataTransfer.files]);
  });
  const input = element('report-files');
  element('choose-files').addEventListener('click', () => input.click());
  input.addEventListener('change', async () => {
    await addFiles([...input.files]);
    input.value = '';
  });
  element('save-report').addEventListener('click', () =>
    saveFile('report.html', new Blob([page], { type: 'text/html;charset=utf-8' })));
  element('print-report').addEventListener('click', () => element('report').contentWindow.print());
  element('clear-files').addEventListener('click', () => {
    given.clear();
    makeReport();
  });
}

async function startReport() {
  connectControls();
  try {
    const createTessalumAuthor = (await import('./tessalum-author.js')).default;
    author = await createTessalumAuthor();
  } catch (error) {
    showStatus('The report could not be loaded: tessalum-author.js is missing.');
    return;
  }
  if (given.size) makeReport();
  root.dataset.ready = '1';
}

startReport();
