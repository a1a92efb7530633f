// The format reference as the editor serves it, under Node: the Markdown as
// HTML (authoring/browser/site/markdown.js), and every part that a finding
// links to (reference_links.js) is a heading of docs/lesson-format.md.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import { headingId, markdownToHtml } from '../../authoring/browser/site/markdown.js';
import { referencePartOf } from '../../authoring/browser/site/reference_links.js';

const kReference = fs.readFileSync(new URL('../../docs/lesson-format.md', import.meta.url), 'utf8');

test('writes headings with ids, tables, lists, code and pictures, everything else escaped', () => {
  const html = markdownToHtml([
    '## 5. Figures', '', 'A *line* of **text** with `<code>` &', 'going on.', '',
    '| Tag | What |', '|---|---|', '| `:SP` | a \\| bar |', '',
    '- one', '  more', '- two', '', '1. first', '', '```lesson', '|<TEXT>', '```', '', '    indented', '',
    '![A picture](images/a.png)',
  ].join('\n'));
  assert.equal(html, [
    '<h2 id="5-figures">5. Figures</h2>',
    '<p>A <em>line</em> of <strong>text</strong> with <code>&lt;code&gt;</code> &amp; going on.</p>',
    '<table><thead><tr><th>Tag</th><th>What</th></tr></thead><tbody><tr><td><code>:SP</code></td><td>a | bar</td></tr></tbody></table>',
    '<ul><li>one more</li><li>two</li></ul>', '<ol><li>first</li></ol>',
    '<pre><code>|&lt;TEXT&gt;</code></pre>', '<pre><code>indented</code></pre>',
    '<p><img alt="A picture" src="images/a.png"></p>',
  ].join('\n'));
});

test('links each kind of source line to a part of the reference that is there', () => {
  const ids = new Set([...kReference.matchAll(/^#{1,6} (.*)$/gm)].map((match) => headingId(match[1])));
  const cases = [
    ['@numberline (330,60) (630,60) from -5 to 5', 'ready-made-shapes'], ['@dot {1,0} open', 'ready-made-shapes'],
    ['@circle (400,60) radius 30', 'ready-made-shapes'], ['@circle (412,54)', '6-figures-and-labels-in-pixels-and-cells'],
    ['@label [3,50] |AB', 'the-label-sh'], ['@line A B', '6-figures-and-labels-in-pixels-and-cells'],
    ['@mistake B SIGN', 'notes-for-teachers-mistake-and-solution'],
    [':SP080120', 'the-polyline-sp'], [':SC1520', 'the-circle-sc'], [':SG120068', 'the-grid-sg'], [':SH1614P', 'the-label-sh'],
    [':Q00', '7-questions'], [':RCB', '7-questions'], [':XY', '3-records'], ['|TEXT', '4-pages-and-the-row-counter'],
    ['', '10-what-check-reports'],
  ];
  for (const [line, part] of cases) {
    assert.equal(referencePartOf(line), part, line);
    assert.ok(ids.has(part), `${part} is a heading of the reference`);
  }
});
