// The lesson editor: the source typed in #lesson-source is built, checked
// and played by the authors' tools (tessalum-author.js) as the teacher types,
// and the screen of the page at the cursor is drawn on #preview. Sources are
// opened from and saved to the teacher's own machine, the draft is kept in
// this browser's storage, and nothing is sent anywhere. A folder of lesson
// sources or files becomes a SCORM package, made by the module from the
// site's own files (fetched by the list the build writes, site-files.txt) as
// tessalum-lesson package makes it.
import { kFigureDescriptionsSuffix, kLessons, kScreenHeight, kScreenWidth } from '../facts.js';
import { handLessonsToPlayer } from '../lesson_handover.js';
import { saveFile } from '../save_file.js';
import { withBytesInModule } from './module_bytes.js';
import { kChoiceLetters, nextQuestionNumber, questionLines } from './question_form.js';
import { kReferencePage, referencePartOf } from './reference_links.js';
import { clickEdit, kClickTools, lineSpan, moveEdit, newLine, placeUnder } from './source_edits.js';

const kDraftKey = 'tessalum-editor-draft';
const kRebuildDelayMs = 150;
const kStarter = `# A first page: text, then the figures and labels of the page.
|A RIGHT TRIANGLE
|
|THE TRIANGLE AT THE RIGHT HAS ITS RIGHT
|ANGLE AT C.
@point A (460,96)
@point B (340,67)
@point C (340,96)
@line A C B A
@label C left |C
@label A right |A
@label B above |B
:RA
:Q00
|1. WHERE IS THE RIGHT ANGLE?
|
|   A. AT A
|   B. AT B
|   C. AT C
|   D. AT NONE OF THEM
|   E. AT ALL THREE
:RCC
|THE LEGS MEET AT C.
:ET
`;

const root = document.documentElement;
let author = null;       // the module, once loaded
let screens = 0;         // of the last build
let shown = 0;           // the screen on the canvas
let lines = [];          // the source line of each screen
let rebuildTimer = null;
let folderFiles = [];     // the opened folder's files: { name, bytes }
let places = [];          // of the points and labels the last build drew
let pressed = null;       // where the mouse went down on the preview, and the place it took
let keptText = kStarter;  // the source as last opened or saved: the draft has changes when it differs
let playedLessons = new Map();  // what the player in the frame plays
// The lesson editor offers the course's lessons, named for their part of it.
const kChoiceLabels = { 'guided examples': 'guided', exercises: 'exercises' };
const kFirstLesson = 'BAA';

const element = (id) => document.getElementById(id);

function lessonName() {
  return element('lesson-name').value;
}

function sourceText() {
  return element('lesson-source').value;
}

// The line of the textarea's cursor, counted from 1.
function cursorLine() {
  const area = element('lesson-source');
  return area.value.slice(0, area.selectionStart).split('\n').length;
}

function showFindings(findings) {
  const list = element('findings');
  list.replaceChildren();
  if (findings.length === 0) {
    const item = document.createElement('li');
    item.className = 'clean';
    item.textContent = 'Nothing: the lesson builds and checks clean.';
    list.append(item);
    return;
  }
  for (const finding of findings) {
    const item = document.createElement('li');
    item.dataset.line = String(finding.line);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = (finding.line ? `line ${finding.line}: ` : '') + finding.message;
    button.addEventListener('click', () => selectLine(finding.line));
    // The part of the format reference about the form of its line.
    const about = document.createElement('a');
    about.href = kReferencePage + '#' + referencePartOf(sourceText().split('\n')[finding.line - 1] || '');
    about.target = 'tessalum-reference';
    about.textContent = 'the form';
    item.append(button, ' (', about, ')');
    list.append(item);
  }
}

function selectLine(line) {
  const area = element('lesson-source');
  const starts = area.value.split('\n');
  let start = 0;
  for (let i = 1; i < line && i <= starts.length; ++i) start += starts[i - 1].length + 1;
  area.focus();
  area.setSelectionRange(start, start + (starts[line - 1] || '').length);
  scrollToLine(line);
  showScreenOfCursor();
}

// The line a third of the way down the source's view.
function scrollToLine(line) {
  const area = element('lesson-source');
  const lineHeight = parseFloat(getComputedStyle(area).lineHeight);
  area.scrollTop = Math.max(0, (line - 1) * lineHeight - area.clientHeight / 3);
  element('line-numbers').scrollTop = area.scrollTop;
}

function showLineNumbers() {
  const count = sourceText().split('\n').length;
  const numbers = element('line-numbers');
  if (numbers.dataset.lines === String(count)) return;
  numbers.textContent = Array.from({ length: count }, (unused, i) => i + 1).join('\n') + '\n';
  numbers.dataset.lines = String(count);
}

function drawScreen(index) {
  const canvas = element('preview');
  const context = canvas.getContext('2d');
  const image = context.createImageData(kScreenWidth, kScreenHeight);
  if (index < screens) {
    const pointer = author._TessalumAuthorScreen(index);
    const pixels = author.HEAPU8.subarray(pointer, pointer + kScreenWidth * kScreenHeight);
    for (let i = 0; i < pixels.length; ++i) {
      image.data[4 * i] = image.data[4 * i + 1] = image.data[4 * i + 2] = pixels[i];
      image.data[4 * i + 3] = 255;
    }
  } else {
    for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
  }
  context.putImageData(image, 0, 0);
  shown = index;
  const caption = index < screens ? author.UTF8ToString(author._TessalumAuthorCaption(index)) : '';
  element('page-caption').textContent = screens ? `screen ${index + 1} of ${screens}: ${caption}` : 'no screen';
  element('previous-page').disabled = index <= 0;
  element('next-page').disabled = index + 1 >= screens;
  root.dataset.shown = String(index);
}

// The first screen taken at or after the cursor's line: the page being edited.
function showScreenOfCursor() {
  if (!screens) return;
  const line = cursorLine();
  let index = lines.findIndex((screenLine) => screenLine >= line);
  if (index < 0) index = screens - 1;
  drawScreen(index);
}

// Keeps the draft in this browser, once the module has built it: a draft
// that broke the module would break every visit after it. A storage that
// refuses (full, or turned off) is said once; the editor works on.
function keepDraft(source) {
  try {
    localStorage.setItem(kDraftKey, JSON.stringify({ name: lessonName(), source, kept: keptText }));
  } catch (error) {
    element('draft-status').textContent =
        'This browser does not keep the draft (its storage is full or turned off): save the source to a file before you leave.';
  }
}

function rebuild() {
  rebuildTimer = null;
  const source = sourceText();
  showLineNumbers();
  // Through the module's heap, not its stack, which a long source overran.
  const bytes = new TextEncoder().encode(source + '\0');
  screens = withBytesInModule(author, bytes, (pointer) => author.ccall(
    'TessalumAuthorBuild', 'number', ['number', 'string'], [pointer, lessonName()]));
  // A source too long builds nothing, and is not kept as the draft.
  const tooLong = bytes.length - 1 > author._TessalumAuthorLongestSource();
  if (!tooLong) keepDraft(source);
  lines = [];
  for (let i = 0; i < screens; ++i) {
    lines.push(parseInt(author.UTF8ToString(author._TessalumAuthorCaption(i)).replace(/^line /, ''), 10));
  }
  places = JSON.parse(author.UTF8ToString(author._TessalumAuthorPlaces()));
  const findings = JSON.parse(author.UTF8ToString(author._TessalumAuthorFindings()));
  const stopped = author.UTF8ToString(author._TessalumAuthorStopped());
  if (stopped) findings.push({ line: 0, message: `the lesson stopped: ${stopped}` });
  showFindings(tooLong ? [{
    line: 0,
    message: `the source is ${bytes.length - 1} bytes, more than the ${author._TessalumAuthorLongestSource()} ` +
             'the editor builds: split it into lessons, or shorten it',
  }] : findings);
  const builds = author._TessalumAuthorLessonSize() > 0;
  element('download-lesson').disabled = !builds;
  element('play').disabled = !builds;
  if (screens) {
    showScreenOfCursor();
  } else {
    drawScreen(0);
  }
  showPackage();
  root.dataset.pages = String(screens);
  root.dataset.builds = String(Number(root.dataset.builds) + 1);
}

function scheduleRebuild() {
  if (!author) return;
  clearTimeout(rebuildTimer);
  rebuildTimer = setTimeout(rebuild, kRebuildDelayMs);
}

// The lesson file of the last build, as `build` writes it.
function lessonBytes() {
  const pointer = author._TessalumAuthorLessonBytes();
  return author.HEAPU8.slice(pointer, pointer + author._TessalumAuthorLessonSize());
}

async function openSource(event) {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  if (sourceText() !== keptText &&
      !window.confirm(`The draft has changes that are not saved. Open ${file.name} in its place, and lose them?`)) {
    return;
  }
  keptText = await file.text();
  element('lesson-source').value = keptText;
  const stem = file.name.replace(/\.[^.]*$/, '');
  if ([...element('lesson-name').options].some((option) => option.value === stem)) element('lesson-name').value = stem;
  rebuild();
}

// The player of the site, in a frame of this page: it asks this page for
// its lessons (lesson_handover.js) instead of fetching the course.
function play() {
  if (rebuildTimer) rebuild();
  playedLessons = new Map([[lessonName(), lessonBytes()]]);
  element('player-area').hidden = false;
  element('player').src = '../index.html?from=editor';
  element('player').focus();
}

function closePlayer() {
  element('player').src = 'about:blank';
  element('player-area').hidden = true;
  element('lesson-source').focus();
}

let courseFiles = null;  // the sample course's lesson files and their figures' descriptions, fetched once

async function fetchCourseFiles() {
  if (courseFiles) return courseFiles;
  const files = [];
  for (const { name } of kLessons) {
    for (const file of [name, name + kFigureDescriptionsSuffix]) {
      const response = await fetch(`../course/${file}`);
      if (response.ok) files.push({ name: file, bytes: new Uint8Array(await response.arrayBuffer()) });
    }
  }
  courseFiles = files;
  return files;
}

// Hands the chosen lessons to a new package (the folder's or the sample
// course's files, and the draft in place of its lesson), with its title and
// passing score; returns the lessons it has and why any cannot go in.
function startPackage() {
  author._TessalumAuthorPackageStart();
  const lessons = [];
  const problems = [];
  const mode = element('package-lessons').value;
  const files = mode === 'course' ? courseFiles || [] : folderFiles;
  for (const file of files) {
    const lesson = withBytesInModule(author, file.bytes, (pointer) => author.UTF8ToString(author.ccall(
      'TessalumAuthorPackageFolderFile', 'number', ['string', 'number', 'number'], [file.name, pointer, file.bytes.length])));
    const message = author.UTF8ToString(author._TessalumAuthorPackageMessage());
    if (lesson) lessons.push(lesson);
    if (message) problems.push(message);
  }
  if (mode !== 'folder-only') {
    if (author.ccall('TessalumAuthorPackageDraft', 'number', ['string'], [lessonName()])) {
      lessons.push(lessonName());
    } else {
      problems.push(`the draft does not build`);
    }
  }
  const settings = author.UTF8ToString(author.ccall('TessalumAuthorPackageSettings', 'number', ['string', 'string'],
                                                    [element('package-title').value, element('package-mastery').value]));
  if (settings) problems.push(settings);
  const missing = author.UTF8ToString(author._TessalumAuthorPackageMissing());
  return { lessons, problems, missing };
}

// What the package would hold, said under its buttons; it can be made only
// when it has a lesson and nothing is wrong.
function showPackage() {
  if (!author) return;
  const { lessons, problems, missing } = startPackage();
  const status = element('package-status');
  if (problems.length) {
    status.textContent = `Cannot be packaged: ${problems.join('; ')}`;
  } else if (!lessons.length) {
    status.textContent = 'None of the files is a lesson (AA ... BCC) or its source (BCC.lesson).';
  } else {
    status.textContent = `The package's lessons: ${[...new Set(lessons)].join(', ')}.` +
      (missing ? ` It lacks ${missing}, which the menus lead to: there the student finds the lesson missing.` : '');
  }
  element('download-package').disabled = Boolean(problems.length || !lessons.length);
  root.dataset.packageLessons = String(new Set(lessons).size);
}

// The files of a folder (those directly in it) or the files chosen.
async function openFolder(event) {
  const chosen = [...event.target.files].filter((file) => (file.webkitRelativePath.match(/\//g) || []).length <= 1);
  event.target.value = '';
  if (!chosen.length || !author) return;
  folderFiles = await Promise.all(chosen.map(async (file) => ({
    name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
  // A folder opened is what is to be packaged, until the teacher adds the draft.
  element('package-lessons').value = 'folder-only';
  showPackage();
}

// The site's files that a package takes, fetched from this site.
async function addSiteFiles() {
  const listed = await fetch('site-files.txt');
  if (!listed.ok) throw new Error(`the site's file list is missing (${listed.status})`);
  const names = (await listed.text()).split('\n').filter(
    (name) => name && author.ccall('TessalumAuthorPackagesSiteFile', 'number', ['string'], [name]));
  for (const name of names) {
    const response = await fetch('../' + name);
    if (!response.ok) throw new Error(`${name} cannot be fetched (${response.status})`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    withBytesInModule(author, bytes, (pointer) => author.ccall(
      'TessalumAuthorPackageSiteFile', null, ['string', 'number', 'number'], [name, pointer, bytes.length]));
  }
}

async function downloadPackage() {
  const button = element('download-package');
  const status = element('package-status');
  button.disabled = true;
  status.textContent = 'Making the package...';
  try {
    const { problems } = startPackage();
    if (problems.length) throw new Error(problems.join('; '));
    await addSiteFiles();
    const version = element('scorm-version').value;
    const size = author.ccall('TessalumAuthorPackage', 'number', ['string'], [version]);
    if (!size) throw new Error(author.UTF8ToString(author._TessalumAuthorPackageMessage()));
    const pointer = author._TessalumAuthorPackageBytes();
    saveFile(`tessalum-scorm${version.replace('.', '')}.zip`,
             new Blob([author.HEAPU8.slice(pointer, pointer + size)], { type: 'application/zip' }));
    status.textContent = `The SCORM ${version} package is made (${size} bytes).`;
  } catch (error) {
    status.textContent = `The package cannot be made: ${error.message}`;
  } finally {
    button.disabled = false;
  }
}

// The canvas pixel under the mouse.
function pixelOf(event) {
  const canvas = element('preview');
  const x = Math.min(kScreenWidth - 1, Math.floor(event.offsetX * kScreenWidth / canvas.clientWidth));
  const y = Math.min(kScreenHeight - 1, Math.floor(event.offsetY * kScreenHeight / canvas.clientHeight));
  return { x: Math.max(0, x), y: Math.max(0, y) };
}

function whereOnCanvas(event) {
  if (!author) return;
  const { x, y } = pixelOf(event);
  element('where').textContent = author.UTF8ToString(author._TessalumAuthorWhere(x, y));
  element('preview').classList.toggle('moving', Boolean(pressed && pressed.place));
}

// How a point of `line` writes `pixel`: in the units in force there, or in pixels.
function pointTextAt(pixel, line) {
  return author.UTF8ToString(author.ccall('TessalumAuthorPointText', 'number', ['string', 'number', 'number', 'number'],
                                          [sourceText(), line, pixel.x, pixel.y]));
}

// Makes `edit` as typing would, so that the editor's own undo takes it back.
function applyEdit(edit) {
  const area = element('lesson-source');
  area.focus();
  area.setSelectionRange(edit.start, edit.end);
  if (!document.execCommand('insertText', false, edit.text)) {
    area.setRangeText(edit.text, edit.start, edit.end);
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }
  area.setSelectionRange(...edit.selection);
  scrollToLine(edit.line);
}

// The places drawn on the screen shown: by the lines after the screen before it.
function placesShown() {
  const last = lines[shown] || Infinity;
  const first = shown > 0 ? lines[shown - 1] : 0;
  return places.filter((place) => place.used_at > first && place.used_at <= last);
}

function pressOnPreview(event) {
  if (!author || event.button !== 0) return;
  const pixel = pixelOf(event);
  pressed = { pixel, place: placeUnder(placesShown(), pixel) };
  event.preventDefault();
}

// A drag moves the place it took; a click, or a drag from no place, adds
// the form that the click tool names at the cursor's line.
function releaseOnPreview(event) {
  if (!pressed) return;
  const { pixel: from, place } = pressed;
  pressed = null;
  const to = pixelOf(event);
  const moved = from.x !== to.x || from.y !== to.y;
  if (place && moved) {
    applyEdit(moveEdit({ source: sourceText(), place, from, to, pointText: pointTextAt }));
    return;
  }
  const line = cursorLine();
  applyEdit(clickEdit({ source: sourceText(), line, tool: element('click-adds').value, pixel: to,
                        pointText: (pixel) => writtenPlaceNear(pixel) || pointTextAt(pixel, line + 1) }));
}

// A click near a point drawn on the screen takes that point as it is
// written, so that a figure closes on its first corner exactly.
function writtenPlaceNear(pixel) {
  const near = placeUnder(placesShown(), pixel);
  if (!near || near.label_cells > 0 || near.kind === '[') return null;
  const { start } = lineSpan(sourceText(), near.line);
  return sourceText().slice(start + near.start, start + near.start + near.length);
}

function openQuestionForm() {
  element('question-form').reset();
  element('question-error').textContent = '';
  element('question-dialog').showModal();
  element('question-stem').focus();
}

// Writes the question after the cursor's line, or says what it lacks and stays open.
function writeQuestion(event) {
  if (event.submitter && event.submitter.value !== 'write') return;
  const line = cursorLine();
  const correct = element('question-form').elements.correct.value;
  const { text, error } = questionLines({
    number: nextQuestionNumber(sourceText(), line),
    stem: element('question-stem').value,
    choices: kChoiceLetters.map((letter) => element(`choice-${letter}`).value),
    correct,
    section: Number(element('question-section').value),
  });
  if (error) {
    event.preventDefault();
    element('question-error').textContent = error;
    return;
  }
  element('question-dialog').close();
  applyEdit(newLine(sourceText(), line, text));
}

function restoreDraft() {
  try {
    const draft = JSON.parse(localStorage.getItem(kDraftKey));
    if (draft && typeof draft.source === 'string') {
      element('lesson-name').value = draft.name || kFirstLesson;
      keptText = typeof draft.kept === 'string' ? draft.kept : null;
      return draft.source;
    }
  } catch (error) {
    // No draft, or one that cannot be read: start afresh.
  }
  return kStarter;
}

function offerLessons() {
  const choices = element('lesson-name');
  for (const { name, choice } of kLessons) {
    const label = kChoiceLabels[choice];
    choices.append(new Option(label ? `${name} (${label})` : name, name, false, name === kFirstLesson));
  }
}

async function startEditor() {
  offerLessons();
  const canvas = element('preview');
  canvas.width = kScreenWidth;
  canvas.height = kScreenHeight;
  handLessonsToPlayer(window, element('player'), () => playedLessons);
  const area = element('lesson-source');
  area.value = restoreDraft();
  area.addEventListener('input', scheduleRebuild);
  for (const type of ['keyup', 'click']) area.addEventListener(type, () => { if (!rebuildTimer) showScreenOfCursor(); });
  element('lesson-name').addEventListener('change', scheduleRebuild);
  element('previous-page').addEventListener('click', () => drawScreen(Math.max(0, shown - 1)));
  element('next-page').addEventListener('click', () => drawScreen(Math.min(screens - 1, shown + 1)));
  element('download-lesson').addEventListener('click', () => {
    if (rebuildTimer) rebuild();
    saveFile(lessonName(), new Blob([lessonBytes()], { type: 'application/octet-stream' }));
  });
  element('save-source').addEventListener('click', () => {
    keptText = sourceText();
    saveFile(lessonName() + '.lesson', new Blob([sourceText()], { type: 'text/plain;charset=utf-8' }));
  });
  element('open-source').addEventListener('change', openSource);
  element('play').addEventListener('click', play);
  element('open-folder').addEventListener('click', () => element('folder-input').click());
  element('open-lessons').addEventListener('click', () => element('lessons-input').click());
  element('folder-input').addEventListener('change', openFolder);
  element('lessons-input').addEventListener('change', openFolder);
  element('download-package').addEventListener('click', downloadPackage);
  for (const id of ['package-lessons', 'package-title', 'package-mastery']) element(id).addEventListener('input', showPackage);
  element('close-player').addEventListener('click', closePlayer);
  element('preview').addEventListener('mousemove', whereOnCanvas);
  element('preview').addEventListener('mousedown', pressOnPreview);
  element('preview').addEventListener('mouseup', releaseOnPreview);
  element('preview').classList.add('places');
  for (const { name, label } of kClickTools) element('click-adds').append(new Option(label, name));
  element('add-question').addEventListener('click', openQuestionForm);
  element('question-form').addEventListener('submit', writeQuestion);
  area.addEventListener('scroll', () => { element('line-numbers').scrollTop = area.scrollTop; });
  let createTessalumAuthor;
  try {
    createTessalumAuthor = (await import('./tessalum-author.js')).default;
  } catch (error) {
    element('page-caption').textContent = 'The editor could not be loaded: tessalum-author.js is missing.';
    return;
  }
  author = await createTessalumAuthor();
  await fetchCourseFiles();
  rebuild();
}

startEditor();
