// The format reference served with the editor: lesson-format.md, which the
// build copies here with its pictures, shown as HTML; a link to one of its
// parts (#id) is brought into view once it is there.
import { markdownToHtml } from '../markdown.js';

async function showReference() {
  const main = document.getElementById('reference');
  const response = await fetch('lesson-format.md');
  if (!response.ok) {
    main.textContent = `The lesson format cannot be read (${response.status}).`;
    return;
  }
  main.innerHTML = markdownToHtml(await response.text());
  main.setAttribute('aria-busy', 'false');
  const part = location.hash && document.getElementById(decodeURIComponent(location.hash.slice(1)));
  if (part) part.scrollIntoView();
}

showReference();
