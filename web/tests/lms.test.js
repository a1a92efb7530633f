// The SCORM packages in an LMS: scorm-again's run-time API on a small LMS
// page with the package's launch page in an iframe, for SCORM 1.2 and 2004.
// The score against the summary, completion, passed and failed at the
// mastery boundary, the interactions, the session time, Finish once and
// last, no API errors, leaving and resuming to the same screen, and the
// page with no LMS; what the LMS stores once the session is over, with the
// package's passing score; a run-time that refuses, throws or lacks Finish;
// the package's own page at the end, on a host that serves no folder index.
// Also the manifest, ADL's validator, and both ways of making a package.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { execFileSync } = require('node:child_process');

const { launch } = require('./browser.js');
const { keysOfScript, settled } = require('./player_page.js');
const { readZip, buildCourse, makePackage, lmsFolder, masteryOfManifest, kFourQuestions } = require('./scorm_fixture.js');
const { serveFolder } = require('./static_server.js');

const kRoot = path.resolve(__dirname, '../..');

// To the summary: 1 right, 2 wrong, 3 omitted, 4 right, then 3 answered right
// in the review: 3 correct, 1 incorrect, 0 unanswered.
const kToSummary = 'B C <Space> A <Space> A <Space> O D <Space> <Space> U C <Space>';
// The same with 3 left unanswered: 2 correct, 1 incorrect, 1 unanswered.
const kToSummaryTwoRight = 'B C <Space> A <Space> A <Space> O D <Space> <Space> <Space>';

const kNames = {
  '1.2': {
    initialize: 'LMSInitialize', terminate: 'LMSFinish', set: 'LMSSetValue', get: 'LMSGetValue', score: 'cmi.core.score',
    status: 'cmi.core.lesson_status', exit: 'cmi.core.exit', location: 'cmi.core.lesson_location',
    sessionTime: 'cmi.core.session_time', wrong: 'wrong', response: 'student_response', time: 'time',
    sessionTimeForm: /^\d{4}:\d{2}:\d{2}\.\d{2}$/, timeForm: /^\d{2}:\d{2}:\d{2}$/, normalExit: '',
    mastery: (percent) => ({ student_data: { mastery_score: String(percent) } }),
  },
  '2004': {
    initialize: 'Initialize', terminate: 'Terminate', set: 'SetValue', get: 'GetValue', score: 'cmi.score',
    status: 'cmi.completion_status', exit: 'cmi.exit', location: 'cmi.location', sessionTime: 'cmi.session_time',
    wrong: 'incorrect', response: 'learner_response', time: 'timestamp',
    sessionTimeForm: /^PT\d+H\d+M\d+(\.\d+)?S$/, timeForm: /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$/,
    normalExit: 'normal', mastery: (percent) => ({ scaled_passing_score: String(percent / 100) }),
  },
};

// The last value the page set for each element in `calls`.
function valuesSet(calls, names) {
  const values = {};
  for (const call of calls) if (call.method === names.set) values[call.args[0]] = call.args[1];
  return values;
}

// Every call answered without an error. The one exception is the standard's
// own: SCORM 2004 answers a read of a passing score that the LMS was not given
// with 403, and that is how the page learns there is none.
function assertNoErrors(calls, names, masteryGiven) {
  for (const call of calls) {
    const allowed = !masteryGiven && call.method === names.get && call.args[0] === 'cmi.scaled_passing_score' &&
                    call.error === '403';
    if (!allowed) assert.equal(call.error, '0', `${call.method}(${call.args.join(', ')}) raised error ${call.error}`);
  }
}

function assertOneSession(calls, names) {
  assert.equal(calls[0].method, names.initialize, 'Initialize first');
  assert.equal(calls.filter((call) => call.method === names.initialize).length, 1, 'Initialize once');
  assert.equal(calls.filter((call) => call.method === names.terminate).length, 1, 'Terminate once');
  assert.equal(calls.at(-1).method, names.terminate, 'Terminate last');
}

for (const version of ['1.2', '2004']) {
  describe(`a SCORM ${version} package in an LMS`, () => {
    const names = kNames[version];
    let course;
    let folder;
    let site;
    let browser;
    let entries;
    let mastered;  // the same package with a passing score of 75

    before(async () => {
      course = buildCourse({ BCC: kFourQuestions });
      // Beside the lesson folder: the tool packs nothing into the folder it reads.
      entries = readZip(makePackage(course, version, `${course}.zip`));
      mastered = readZip(makePackage(course, version, `${course}.zip`, ['--mastery=75']));
      folder = lmsFolder(entries, { mastered });
      // A host that serves no folder index, as object stores do.
      site = await serveFolder(folder, { folderIndex: false });
      browser = await launch();
    });
    after(async () => {
      if (browser) await browser.close();
      if (site) await site.stop();
      for (const made of [folder, course, course && `${course}.zip`]) if (made) fs.rmSync(made, { recursive: true, force: true });
    });

    // The LMS page with a session of the package started on `cmi`; `launch`
    // names another package's folder, or faults of the run-time.
    async function openSession(cmi = {}, page = null, options = {}) {
      const lms = page || await browser.newPage();
      if (!page) {
        await lms.setViewport({ width: 1300, height: 950 });
        await lms.goto(site.url + 'lms.html');
      }
      await lms.evaluate((v, data, chosen) => window.launch(v, data, chosen), version, cmi, options);
      const frame = await (await lms.waitForSelector('#sco')).contentFrame();
      await frame.waitForFunction(() => document.documentElement.dataset.lms !== undefined, { polling: 'mutation' });
      await settled(frame);
      await lms.click('#sco');
      return { lms, frame };
    }
    async function type({ lms, frame }, script) {
      for (const key of keysOfScript(script)) await lms.keyboard.press(key);
      await settled(frame);
    }
    const screen = ({ frame }) => frame.$eval('#screen-text', (element) => element.textContent);
    const calls = ({ lms }) => lms.evaluate(() => window.calls);
    // A whole session's calls and the values they set, once the session is
    // checked to be one, Initialize to Terminate, without an error.
    async function checkedSession(session, masteryGiven = false) {
      const log = await calls(session);
      assertOneSession(log, names);
      assertNoErrors(log, names, masteryGiven);
      return { log, values: valuesSet(log, names) };
    }
    async function leave(session) {
      await session.lms.evaluate(() => window.unload());
      await session.lms.waitForFunction((terminate) => window.calls.some((call) => call.method === terminate),
                                        { polling: 100 }, names.terminate);
    }

    // A key at the closing screen: the package's own page that says the
    // attempt is over takes the frame.
    async function toAttemptOver(session) {
      await session.lms.keyboard.press('A');
      await session.lms.waitForFunction(() => document.getElementById('sco').contentDocument?.body?.textContent
          .includes('This attempt is over'), { polling: 100 });
    }
    // The package's page that the attempt ends on: where it is, and which of
    // its two sayings the student sees.
    const attemptOverPage = ({ lms }) => lms.evaluate(() => {
      const page = document.getElementById('sco').contentWindow;
      const shown = (id) => !page.document.getElementById(id).hidden;
      return { path: page.location.pathname, search: page.location.search, recorded: shown('recorded'),
               notRecorded: shown('not-recorded') };
    });
    const kNotAllKept = { path: '/package/attempt-over.html', search: '?recorded=no', recorded: false, notRecorded: true };

    test('the manifest parses, launches the page and lists every file', async () => {
      const manifest = entries.get('imsmanifest.xml').toString('utf8');
      const page = await browser.newPage();
      const read = await page.evaluate((xml) => {
        const doc = new DOMParser().parseFromString(xml, 'application/xml');
        const resource = doc.querySelector('resource');
        return {
          failed: doc.querySelector('parsererror') !== null,
          schemaVersion: doc.querySelector('schemaversion')?.textContent,
          href: resource?.getAttribute('href'),
          scormType: resource?.getAttribute('adlcp:scormtype') || resource?.getAttribute('adlcp:scormType'),
          files: [...doc.querySelectorAll('resource > file')].map((file) => file.getAttribute('href')),
          title: doc.querySelector('organization > title')?.textContent,
        };
      }, manifest);
      await page.close();
      assert.equal(read.failed, false);
      assert.equal(read.schemaVersion, version === '1.2' ? '1.2' : '2004 4th Edition');
      assert.equal(read.scormType, 'sco');
      assert.ok(entries.has(read.href), `the launch page ${read.href} is in the package`);
      // Every file but the manifest's own schemas, at the root, is the SCO's.
      const schema = (name) => /^[^/]+\.(xsd|dtd)$/.test(name);
      assert.deepEqual(read.files.sort(),
                       [...entries.keys()].filter((name) => name !== 'imsmanifest.xml' && !schema(name)).sort());
      assert.ok(entries.has(version === '2004' ? 'imscp_v1p1.xsd' : 'imscp_rootv1p1p2.xsd'));
      assert.ok(!entries.has(version === '2004' ? 'imscp_rootv1p1p2.xsd' : 'imscp_v1p1.xsd'));
      assert.ok(entries.has('course/BCC.bin') && entries.has('lms.js') && entries.has('tessalum.wasm'));
      assert.ok(read.title);
    });

    test('a whole attempt: score, completion, interactions, session time, one session, no errors', async () => {
      const session = await openSession();
      await type(session, kToSummary);
      const summary = await screen(session);
      assert.match(summary, /NUMBER CORRECT {4}= {2}3/);
      assert.match(summary, /NUMBER INCORRECT {2}= 1/);
      assert.match(summary, /NUMBER UNANSWERED = {2}0/);
      await type(session, '<Space> Q Y');
      const { log, values } = await checkedSession(session);
      // 1.2 grades in percent, as its LMS compares the raw score with a mastery score.
      assert.equal(values[names.score + '.raw'], version === '1.2' ? '75' : '3');
      assert.equal(values[names.score + '.min'], '0');
      assert.equal(values[names.score + '.max'], version === '1.2' ? '100' : '4');
      if (version === '2004') {
        assert.equal(values['cmi.score.scaled'], '0.75');
        assert.equal(values['cmi.completion_status'], 'completed');
        assert.equal(values['cmi.success_status'], undefined, 'no pass or fail without a mastery score');
      } else {
        assert.equal(values['cmi.core.lesson_status'], 'completed');
      }
      const statuses = log.filter((call) => call.method === names.set && call.args[0] === names.status);
      assert.equal(statuses[0].args[1], 'incomplete', 'incomplete until the summary');
      const interactions = [0, 1, 2, 3].map((n) => ({
        id: values[`cmi.interactions.${n}.id`], type: values[`cmi.interactions.${n}.type`],
        given: values[`cmi.interactions.${n}.${names.response}`],
        correct: values[`cmi.interactions.${n}.correct_responses.0.pattern`],
        result: values[`cmi.interactions.${n}.result`],
      }));
      assert.deepEqual(interactions, [
        { id: 'BCC-Q1', type: 'choice', given: 'A', correct: 'A', result: 'correct' },
        { id: 'BCC-Q2', type: 'choice', given: 'A', correct: 'B', result: names.wrong },
        { id: 'BCC-Q4', type: 'choice', given: 'D', correct: 'D', result: 'correct' },
        { id: 'BCC-Q3', type: 'choice', given: 'C', correct: 'C', result: 'correct' },
      ]);
      assert.equal(values['cmi.interactions.4.id'], undefined, 'the omitted question is no interaction');
      for (let n = 0; n < 4; ++n) assert.match(values[`cmi.interactions.${n}.${names.time}`], names.timeForm);
      assert.match(values[names.sessionTime], names.sessionTimeForm);
      assert.equal(values[names.exit], names.normalExit, 'the attempt is over');
      assert.equal(values['cmi.suspend_data'], '');
      const stored = await session.lms.evaluate(() => window.stored());
      if (version === '1.2') {
        assert.deepEqual([stored.core.lesson_status, stored.core.score.raw], ['completed', '75']);
      } else {
        assert.deepEqual([stored.completion_status, stored.score.raw, stored.score.scaled], ['completed', '3', '0.75']);
      }
      // A key at the closing screen goes to the package's own page that says
      // the attempt is over, asked for by its full name: the LMS hears
      // nothing more.
      const after = log.length;
      await toAttemptOver(session);
      assert.deepEqual(await attemptOverPage(session),
                       { path: '/package/attempt-over.html', search: '', recorded: true, notRecorded: false });
      assert.equal((await calls(session)).length, after, 'nothing after Terminate');
      await session.lms.close();
    });

    test("the package's own passing score: 3 of 4 against 75 is stored as passed, 2 of 4 as failed", async () => {
      for (const [script, verdict] of [[kToSummary, 'passed'], [kToSummaryTwoRight, 'failed']]) {
        // The LMS takes the passing score from the manifest, as Moodle does.
        const session = await openSession(masteryOfManifest(mastered, version), null, { folder: 'mastered' });
        await type(session, script + ' <Space> Q Y');
        const { log } = await checkedSession(session, true);
        const stored = await session.lms.evaluate(() => window.stored());
        if (version === '1.2') assert.equal(stored.core.lesson_status, verdict);
        else assert.deepEqual([stored.completion_status, stored.success_status], ['completed', verdict]);
        // TESSALUM_LMS_LOG=FILE keeps the calls and what the LMS stored, to be read.
        if (process.env.TESSALUM_LMS_LOG && verdict === 'passed') {
          const lines = log.map((call) => `${call.method}(${call.args.map((arg) => JSON.stringify(arg)).join(', ')})` +
                                          ` -> ${JSON.stringify(call.result)}, error ${call.error}`);
          fs.writeFileSync(`${process.env.TESSALUM_LMS_LOG}.mastered-${version}`,
                           `${lines.join('\n')}\n\nstored:\n${JSON.stringify(stored, null, 2)}\n`);
        }
        await session.lms.close();
      }
    });

    test('a run-time that refuses to commit: the student is told, and <html> says so', async () => {
      const commit = version === '1.2' ? 'LMSCommit' : 'Commit';
      const terminate = version === '1.2' ? 'LMSFinish' : 'Terminate';
      const session = await openSession({}, null, { faults: { [commit]: 'false', [terminate]: 'false' } });
      const saving = () => session.frame.evaluate(() => document.documentElement.dataset.lmsSaving);
      await type(session, 'B C <Space> A');
      assert.equal(await saving(), 'failed');
      assert.match(await session.frame.$eval('#status', (status) => status.textContent),
                   new RegExp(`Your progress is not being saved: the LMS refused it \\(${commit} failed \\(391\\)\\)`));
      // At the end, Finish refused too, the package's page says the attempt was not all kept.
      await type(session, 'Q Y');
      await toAttemptOver(session);
      assert.deepEqual(await attemptOverPage(session), kNotAllKept);
      await session.lms.close();
    });

    test("with both run-times there, the package talks to its own version's", async () => {
      const session = await openSession({}, null, { both: true });
      assert.equal(await session.frame.evaluate(() => document.documentElement.dataset.lms), version);
      await type(session, 'B C <Space> A');
      const log = await calls(session);
      assert.equal(log[0].method, names.initialize);
      assert.ok(log.some((call) => call.method === names.set && call.args[0].startsWith('cmi.interactions.0.')));
      assert.equal(await session.lms.evaluate(() => window.otherInitialized()), false, 'the other is left alone');
      await session.lms.close();
    });

    test('a run-time that works says so on <html>', async () => {
      const session = await openSession();
      await type(session, 'B C <Space> A');
      assert.equal(await session.frame.evaluate(() => document.documentElement.dataset.lmsSaving), 'ok');
      await session.lms.close();
    });

    for (const [fault, said] of [['false', 'answered false'], ['throw', 'threw Error']]) {
      test(`Initialize that ${fault === 'false' ? 'answers false' : 'throws'}: the page plays as on a site, and says so`,
           async () => {
        const initialize = version === '1.2' ? 'LMSInitialize' : 'Initialize';
        const session = await openSession({}, null, { faults: { [initialize]: fault } });
        assert.equal(await session.frame.evaluate(() => document.documentElement.dataset.lms), 'none');
        assert.match(await session.frame.$eval('#status', (status) => status.textContent),
                     new RegExp(`The LMS did not open a session \\(${initialize} ${said}`));
        await type(session, 'B C');
        assert.match(await screen(session), /PRESS SPACE BAR TO CONTINUE|SELECT/);
        await session.lms.close();
      });
    }

    test('a run-time without Finish: quitting does not stop at it', async () => {
      const terminate = version === '1.2' ? 'LMSFinish' : 'Terminate';
      const session = await openSession({}, null, { faults: { [terminate]: 'missing' } });
      await type(session, 'Q Y');
      await toAttemptOver(session);
      assert.deepEqual(await attemptOverPage(session), kNotAllKept);
      await session.lms.close();
    });

    for (const { percent, script, verdict } of [
      { percent: 75, script: kToSummary, verdict: 'passed' },
      { percent: 76, script: kToSummary, verdict: 'failed' },
      { percent: 50, script: kToSummaryTwoRight, verdict: 'passed' },
      { percent: 51, script: kToSummaryTwoRight, verdict: 'failed' },
    ]) {
      test(`against a mastery score of ${percent}, the summary's score has ${verdict}`, async () => {
        const session = await openSession(names.mastery(percent));
        await type(session, script);
        const log = await calls(session);
        assertNoErrors(log, names, true);
        const values = valuesSet(log, names);
        if (version === '1.2') {
          assert.equal(values['cmi.core.lesson_status'], verdict);
        } else {
          assert.equal(values['cmi.success_status'], verdict);
          assert.equal(values['cmi.completion_status'], 'completed');
        }
        // What the LMS stores once the learner has left: its own mastery
        // override agrees.
        await leave(session);
        const stored = await session.lms.evaluate(() => window.stored());
        assert.equal(version === '1.2' ? stored.core.lesson_status : stored.success_status, verdict);
        await session.lms.close();
      });
    }

    test('a learner who leaves comes back to the same screen, and finishes with the same totals', async () => {
      const first = await openSession();
      await type(first, 'B C <Space> A <Space> A <Space> O');
      const left = await screen(first);
      await leave(first);
      const { values: kept } = await checkedSession(first);
      assert.equal(kept[names.exit], 'suspend');
      assert.ok(kept['cmi.suspend_data'].startsWith('tessalum progress 1 '), kept['cmi.suspend_data']);
      assert.ok(kept[names.location]);
      assert.match(kept[names.sessionTime], names.sessionTimeForm);
      // What the LMS keeps, and gives the next session with entry "resume".
      const resumed = version === '1.2'
        ? { core: { entry: 'resume', lesson_status: kept['cmi.core.lesson_status'], lesson_location: kept[names.location] },
          suspend_data: kept['cmi.suspend_data'], interactions: { 0: { id: 'BCC-Q1' }, 1: { id: 'BCC-Q2' } } }
        : { entry: 'resume', completion_status: kept['cmi.completion_status'], location: kept[names.location],
          suspend_data: kept['cmi.suspend_data'], interactions: { 0: { id: 'BCC-Q1' }, 1: { id: 'BCC-Q2' } } };
      await first.lms.evaluate(() => { window.calls = []; });
      const second = await openSession(resumed, first.lms);
      assert.equal(await screen(second), left, 'the same screen');
      await type(second, 'D <Space> <Space> U C <Space>');
      assert.match(await screen(second), /NUMBER CORRECT {4}= {2}3[\s\S]*NUMBER INCORRECT {2}= 1[\s\S]*UNANSWERED = {2}0/);
      await leave(second);
      const { values } = await checkedSession(second);
      assert.equal(values[names.score + '.raw'], version === '1.2' ? '75' : '3');
      assert.equal(values[names.score + '.max'], version === '1.2' ? '100' : '4');
      assert.equal(values['cmi.interactions.2.id'], 'BCC-Q4', 'after the LMS has two');
      assert.equal(values['cmi.interactions.3.id'], 'BCC-Q3');
      assert.equal(values['cmi.interactions.1.id'], undefined, 'answers before leaving are not sent again');
      await first.lms.close();
    });

    test('the sample course, played whole: the score is the summary\'s', async () => {
      const sample = lmsFolder(readZip(fs.readFileSync(
          path.join(kRoot, `build-web/tessalum-scorm${version.replace('.', '')}.zip`))));
      const sampleSite = await serveFolder(sample, { folderIndex: false });
      try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1300, height: 950 });
        await page.goto(sampleSite.url + 'lms.html');
        const session = await openSession(names.mastery(60), page);
        // The exercise lesson: E at every prompt (at a page's continue prompt
        // it only rings the bell), then the review declined and the summary.
        await type(session, 'B C');
        let summary = await screen(session);
        for (let keys = 0; !summary.includes('NUMBER CORRECT') && keys < 400; ++keys) {
          await type(session, summary.includes("PRESS 'U'") ? '<Space>' : 'E <Space>');
          summary = await screen(session);
        }
        const count = (label) => Number(new RegExp(label + ' *= *(\\d+)').exec(summary)[1]);
        await type(session, '<Space> Q Y');
        const { log, values } = await checkedSession(session, true);
        const max = count('NUMBER CORRECT') + count('NUMBER INCORRECT') + count('NUMBER UNANSWERED');
        const percent = Math.round((count('NUMBER CORRECT') / max) * 10000) / 100;
        assert.equal(values[names.score + '.raw'], String(version === '1.2' ? percent : count('NUMBER CORRECT')));
        assert.equal(values[names.score + '.max'], String(version === '1.2' ? 100 : max));
        const questions = count('NUMBER CORRECT') + count('NUMBER INCORRECT');
        assert.equal(values[`cmi.interactions.${questions - 1}.id`], `BCC-Q${questions}`);
        assert.equal(values[`cmi.interactions.${questions}.id`], undefined);
        // TESSALUM_LMS_LOG=FILE keeps the calls, to be read.
        if (process.env.TESSALUM_LMS_LOG) {
          const lines = log.map((call) => `${call.method}(${call.args.map((arg) => JSON.stringify(arg)).join(', ')})` +
                                          ` -> ${JSON.stringify(call.result)}, error ${call.error}`);
          fs.writeFileSync(`${process.env.TESSALUM_LMS_LOG}.${version}`, lines.join('\n') + '\n');
        }
        await page.close();
      } finally {
        await sampleSite.stop();
        fs.rmSync(sample, { recursive: true, force: true });
      }
    });

    test('with no LMS the page plays, keeps its place in this browser, and starts over on request', async () => {
      const page = await browser.newPage();
      await page.goto(site.url + 'package/index.html');
      await settled(page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.lms), 'none');
      for (const key of keysOfScript('B C <Space> A')) await page.keyboard.press(key);
      await settled(page);
      const left = await page.$eval('#screen-text', (element) => element.textContent);
      await page.reload();
      await settled(page);
      assert.equal(await page.$eval('#screen-text', (element) => element.textContent), left);
      // A place saved on other lesson files is dropped, with one line saying so.
      await page.evaluate((key) => localStorage.setItem(key, 'tessalum progress 1 0123456789abcdef BC A\n'),
                          `tessalum-progress:${site.url}package/course/`);
      await page.reload();
      await settled(page);
      assert.match(await page.$eval('#status', (status) => status.textContent), /other lesson files/);
      assert.match(await page.$eval('#screen-text', (element) => element.textContent), /SELECT ONE OF THE ABOVE/);
      for (const key of keysOfScript('B C <Space> A')) await page.keyboard.press(key);
      await settled(page);
      page.once('dialog', (dialog) => dialog.accept());
      await page.click('#start-over');
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('SELECT ONE OF'),
                                 { polling: 'mutation' });
      await settled(page);
      await page.reload();
      await settled(page);
      assert.match(await page.$eval('#screen-text', (element) => element.textContent), /SELECT ONE OF THE ABOVE/);
      await page.close();
    });
  });
}

test('web.sh --scorm and tessalum-lesson package make the same packages of the sample course', () => {
  for (const version of ['1.2', '2004']) {
    const built = path.join(kRoot, `build-web/tessalum-scorm${version.replace('.', '')}.zip`);
    const made = makePackage(path.join(kRoot, 'build/course'), version, built + '.again');
    assert.deepEqual(made, fs.readFileSync(built));
    fs.rmSync(built + '.again');
  }
});

// ADL's own check, on the very package that web.sh --scorm makes of the
// sample course. It is not ours: the environment says where it is.
const kValidator = process.env.TESSALUM_SCORM_VALIDATOR;
test("the sample course's SCORM 2004 package passes ADL's validator",
     { skip: !kValidator && 'TESSALUM_SCORM_VALIDATOR is not set: it names ADL\'s validate.sh, not part of the project' },
     () => {
       const output = execFileSync(kValidator, ['--brief', path.join(kRoot, 'build-web/tessalum-scorm2004.zip')],
                                   { encoding: 'utf8' });
       assert.match(output, /VERDICT: CONFORMANT/);
     });
