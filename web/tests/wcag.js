// The WCAG 2.1 A and AA rules that axe-core finds broken on a page, and
// aria-allowed-role, which Lighthouse checks too: a role an element may not have.
'use strict';

const fs = require('node:fs');

const kAxeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The rules broken on the page as it stands, each with the elements that break it.
async function wcagViolations(page) {
  await page.evaluate(kAxeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      rules: { 'aria-allowed-role': { enabled: true } },
    });
    return result.violations.map((violation) => ({
      rule: violation.id, nodes: violation.nodes.map((node) => node.target.join(' ')),
    }));
  });
}

module.exports = { wcagViolations };
