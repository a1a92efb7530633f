// SCORM packages as an LMS takes them: read from their zip (every entry
// stored and its CRC checked), unpacked into a folder served beside a small
// LMS page that holds scorm-again's run-time API and the package's launch
// page in an iframe, and the calls that API received.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const { kSite } = require('./site_fixture.js');

const kRoot = path.resolve(__dirname, '../..');
const kBuild = path.join(kRoot, process.env.TESSALUM_BUILD || 'build');
const kTool = path.join(kBuild, 'authoring/tessalum-lesson');
const kRunTime = path.join(__dirname, 'node_modules/scorm-again/dist');

// The exercise lesson with four questions, all in section 0.
const kFourQuestions = `|FOUR QUESTIONS
:RA
:Q00
|1. ONE?
:RCA
:Q00
|2. TWO?
:RCB
:Q00
|3. THREE?
:RCC
:Q00
|4. FOUR?
:RCD
|THE END
:ET
`;

// The entries of a zip file by name, read through its central directory.
function readZip(bytes) {
  const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (end < 0) throw new Error('no end of central directory');
  const count = bytes.readUInt16LE(end + 10);
  let at = bytes.readUInt32LE(end + 16);
  const entries = new Map();
  for (let i = 0; i < count; ++i) {
    if (bytes.readUInt32LE(at) !== 0x02014b50) throw new Error('damaged central directory');
    const method = bytes.readUInt16LE(at + 10);
    const crc = bytes.readUInt32LE(at + 16);
    const size = bytes.readUInt32LE(at + 24);
    const nameLength = bytes.readUInt16LE(at + 28);
    const extraLength = bytes.readUInt16LE(at + 30);
    const commentLength = bytes.readUInt16LE(at + 32);
    const local = bytes.readUInt32LE(at + 42);
    const name = bytes.toString('latin1', at + 46, at + 46 + nameLength);
    const dataStart = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const data = bytes.subarray(dataStart, dataStart + size);
    if (method !== 0) throw new Error(`${name} is not stored`);
    if (zlib.crc32(data) !== crc) throw new Error(`${name} fails its CRC`);
    entries.set(name, data);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// A course folder of lesson sources built with tessalum-lesson.
function buildCourse(sources) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-course-'));
  for (const [name, source] of Object.entries(sources)) {
    fs.writeFileSync(path.join(folder, name + '.lesson'), source);
    execFileSync(kTool, ['build', path.join(folder, name + '.lesson'), '-o', path.join(folder, name)]);
  }
  return folder;
}

function makePackage(course, version, output, settings = []) {
  execFileSync(kTool, ['package', course, `--scorm=${version}`, `--site=${kSite}`, ...settings, '-o', output]);
  return fs.readFileSync(output);
}

const kLmsPage = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>LMS</title>
<script src="run-time/scorm12.js"></script>
<script src="run-time/scorm2004.js"></script>
<script>
// Starts a session of the package in \`folder\`: the run-time of \`version\`,
// loaded with what the LMS kept of the learner (\`cmi\`), every call logged
// with the error code that GetLastError gives right after it. \`faults\`
// makes the run-time misbehave as some LMSes do: a method that answers
// "false" (with error 391) or throws, or none at all. With \`both\`, the
// other version's run-time is there too, as in LMSes that offer both.
window.calls = [];
window.launch = function (version, cmi, { folder = 'package', faults = {}, both = false } = {}) {
  const api = version === '1.2' ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
  api.loadFromJSON(cmi);
  const lastError = version === '1.2' ? 'LMSGetLastError' : 'GetLastError';
  const methods = version === '1.2'
    ? ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit']
    : ['Initialize', 'Terminate', 'GetValue', 'SetValue', 'Commit'];
  let faulty = false;
  const errorOf = api[lastError].bind(api);
  api[lastError] = () => (faulty ? '391' : errorOf());
  for (const method of methods) {
    const call = api[method].bind(api);
    api[method] = (...args) => {
      const fault = faults[method];
      faulty = fault === 'false';
      if (fault === 'throw') throw new Error(method + ' is out of order');
      const result = faulty ? 'false' : call(...args);
      window.calls.push({ method, args, result: String(result), error: String(api[lastError]()) });
      return result;
    };
    if (faults[method] === 'missing') api[method] = undefined;
  }
  // What the LMS stores, as the run-time writes it for its database.
  window.stored = () => JSON.parse(JSON.stringify(api.cmi));
  delete window.API;
  delete window.API_1484_11;
  window[version === '1.2' ? 'API' : 'API_1484_11'] = api;
  if (both) {
    const other = version === '1.2' ? new Scorm2004API({ logLevel: 5 }) : new Scorm12API({ logLevel: 5 });
    window[version === '1.2' ? 'API_1484_11' : 'API'] = other;
    window.otherCalls = () => JSON.stringify(other.cmi);
    window.otherInitialized = () => other.isInitialized();
  }
  document.getElementById('sco').src = folder + '/index.html';
};
// The LMS takes the package's page away, as when the learner leaves it.
window.unload = function () {
  document.getElementById('sco').src = 'about:blank';
};
</script></head>
<body><iframe id="sco" title="course" width="1280" height="900"></iframe></body></html>
`;

// The passing score that a package's manifest gives, as an LMS takes it
// into the learner's record (a 1.2 mastery score, a 2004 scaled passing
// score), or nothing.
function masteryOfManifest(entries, version) {
  const manifest = entries.get('imsmanifest.xml').toString('utf8');
  if (version === '1.2') {
    const score = /<adlcp:masteryscore>([^<]*)</.exec(manifest);
    return score ? { student_data: { mastery_score: score[1] } } : {};
  }
  const measure = /satisfiedByMeasure="true">\s*<imsss:minNormalizedMeasure>([^<]*)</.exec(manifest);
  return measure ? { scaled_passing_score: measure[1] } : {};
}

// A folder to serve: the LMS page, the run-time and the unpacked `entries`,
// in package/, and those of other packages in folders of their names.
function lmsFolder(entries, others = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-lms-'));
  fs.writeFileSync(path.join(folder, 'lms.html'), kLmsPage);
  fs.mkdirSync(path.join(folder, 'run-time'));
  for (const file of ['scorm12.js', 'scorm2004.js']) {
    fs.copyFileSync(path.join(kRunTime, file), path.join(folder, 'run-time', file));
  }
  for (const [place, files] of Object.entries({ package: entries, ...others })) {
    for (const [name, data] of files) {
      const target = path.join(folder, place, name);
      fs.mkdirSync(path.dirname(target), { recursive: true });
      fs.writeFileSync(target, data);
    }
  }
  return folder;
}

module.exports = { readZip, buildCourse, makePackage, lmsFolder, masteryOfManifest, kBuild, kFourQuestions };
