// The cmi5 packages in ADL's own conformance test suite: its LMS imports
// each package, launches the unit and judges every request the unit makes
// while a learner plays the exercise lesson to its score and quits. The
// suite is not ours: TESSALUM_CMI5_CTS names the folder of the harness that
// runs it (started with its own start.sh); without it these tests are
// skipped.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const fixture = require('./site_fixture.js');
const scorm = require('./scorm_fixture.js');

const kHarness = process.env.TESSALUM_CMI5_CTS;
const kTool = path.join(fixture.kBuild, 'authoring/tessalum-lesson');
const kSkip = kHarness ? false
                       : 'TESSALUM_CMI5_CTS is not set: it names the cmi5 conformance harness (its check-package.sh)';

// The four-question exercise lesson (scorm_fixture.js) to its summary with
// 3 of 4 right (1 right, 2 wrong, 3 omitted and answered right in the
// review, 4 right), the score, the main menu, Q and Y, and the closing
// screen's key, after which the unit goes back to the LMS.
const kThreeOfFourAndQuit = 'B C <Space> A <Space> A <Space> O D <Space> <Space> U C <Space> <Space> Q Y <Space>';

// The sample course's exercise lesson played through, every answer right,
// and quit.
function sampleCourseAndQuit() {
  const records = execFileSync(kTool, ['dump', path.join(fixture.kBuild, 'course/BCC')], { encoding: 'utf8' });
  const answers = records.split('\n').filter((line) => line.startsWith(':RC')).map((line) => `${line[3]} <Space>`);
  return { keys: ['B C <Space>', ...answers, '<Space> <Space> Q Y <Space>'].join(' '), questions: answers.length };
}

// The learner, run by the harness inside the unit's page: presses the page's
// own key buttons, each when the player waits for a key.
function learner(script) {
  const root = document.documentElement;
  const waiting = () => new Promise((resolve, reject) => {
    const deadline = setTimeout(() => reject(new Error('the player did not wait for a key')), 20000);
    const check = () => {
      if (root.dataset.waiting !== '1') return false;
      clearTimeout(deadline);
      observer.disconnect();
      resolve();
      return true;
    };
    const observer = new MutationObserver(check);
    if (!check()) observer.observe(root, { attributes: true });
  });
  return (async () => {
    for (const token of script.split(' ')) {
      await waiting();
      document.querySelector(`#touch-keys button[data-key="${token === '<Space>' ? ' ' : token}"]`).click();
    }
  })();
}

// The harness's verdict on `zip` played by the learner with `keys`.
function verdictOn(zip, keys, folder) {
  const script = path.join(folder, 'learner.js');
  fs.writeFileSync(script, `(${learner})(${JSON.stringify(keys)})`);
  const out = path.join(folder, 'result');
  const run = spawnSync(path.join(kHarness, 'check-package.sh'), [zip, '--learner', `script:${script}`, '--out', out],
                        { encoding: 'utf8', timeout: 180000 });
  assert.notEqual(run.status, 4, `the harness failed (is it set up and started?):\n${run.stderr}`);
  return { status: run.status, verdict: JSON.parse(run.stdout), log: run.stderr };
}

function assertConformant({ status, verdict, log }) {
  const sessions = verdict.sessions || [];
  const detail = JSON.stringify({ verdict: verdict.verdict, message: verdict.message, schema: verdict.schema,
                                  aus: verdict.aus, sessions }, null, 1);
  assert.equal(verdict.verdict, 'conformant', detail + '\n' + log);
  assert.equal(status, 0);
  assert.equal(verdict.schema.valid, true, detail);
  assert.deepEqual(sessions.map((session) => session.violatedReqIds), [[]], detail);
  const said = sessions[0].log;
  assert.ok(said.indexOf('Statement recorded: http://adlnet.gov/expapi/verbs/initialized') <
            said.indexOf('Statement recorded: http://adlnet.gov/expapi/verbs/terminated'), detail);
  assert.ok(said.includes('Return URL loaded'), `the unit went back to the LMS after terminated\n${detail}`);
  return said;
}

describe('the cmi5 packages in ADL\'s conformance test suite', { skip: kSkip }, () => {
  let folder;
  before(() => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-cmi5-'));
  });
  after(() => folder && fs.rmSync(folder, { recursive: true, force: true }));

  test('the sample course, played through and quit, is conformant and completed', () => {
    const zip = path.join(folder, 'sample.zip');
    execFileSync(kTool, ['package', path.join(fixture.kBuild, 'course'), '--cmi5', `--site=${fixture.kSite}`, '-o', zip]);
    const { keys, questions } = sampleCourseAndQuit();
    const said = assertConformant(verdictOn(zip, keys, folder));
    assert.equal(said.filter((line) => line.endsWith('/verbs/answered')).length, questions, 'one answered a question');
    assert.ok(said.some((line) => line.endsWith('/verbs/completed')));
  });

  test('with a passing score of 75, 3 of 4 passes, and the unit is satisfied', () => {
    const course = scorm.buildCourse({ BCC: scorm.kFourQuestions });
    try {
      const zip = path.join(folder, 'mastery.zip');
      execFileSync(kTool, ['package', course, '--cmi5', '--mastery=75', `--site=${fixture.kSite}`, '-o', zip]);
      const result = verdictOn(zip, kThreeOfFourAndQuit, folder);
      const said = assertConformant(result);
      assert.ok(said.some((line) => line.endsWith('/verbs/passed')));
      assert.deepEqual(result.verdict.aus.map((unit) => unit.isPassed), [1]);
    } finally {
      fs.rmSync(course, { recursive: true, force: true });
    }
  });
});
