// The format reference's Markdown as HTML (no DOM here), for the page that
// serves it with the editor: headings with ids to link to, paragraphs,
// lists, tables, code blocks and pictures, and inline code, bold and
// emphasis. Everything else is text, escaped.

function escaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// The id a heading is linked by: its words in lower case joined by '-'.
export function headingId(text) {
  return text.toLowerCase().replace(/[`*]/g, '').replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
}

function inline(text) {
  const parts = text.split(/(`[^`]*`)/);
  return parts.map((part) => {
    if (part.startsWith('`') && part.endsWith('`') && part.length > 1) return `<code>${escaped(part.slice(1, -1))}</code>`;
    return escaped(part)
      .replace(/!\[([^\]]*)\]\(([^)\s]+)\)/g, '<img alt="$1" src="$2">')
      .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, '<a href="$2">$1</a>')
      .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
      .replace(/(^|[\s(])\*([^*\s][^*]*)\*/g, '$1<em>$2</em>');
  }).join('');
}

function tableRow(line, cell) {
  const cells = line.trim().replace(/^\||\|$/g, '').split(/(?<!\\)\|/);
  return `<tr>${cells.map((text) => `<${cell}>${inline(text.trim().replace(/\\\|/g, '|'))}</${cell}>`).join('')}</tr>`;
}

export function markdownToHtml(markdown) {
  const lines = markdown.split('\n');
  const html = [];
  let i = 0;
  const isBlockStart = (line) => /^(#{1,6} |```|\||- |\d+\. |    )/.test(line) || line.trim() === '';
  while (i < lines.length) {
    const line = lines[i];
    if (line.trim() === '') {
      ++i;
    } else if (/^#{1,6} /.test(line)) {
      const level = line.match(/^#+/)[0].length;
      const text = line.slice(level + 1);
      html.push(`<h${level} id="${headingId(text)}">${inline(text)}</h${level}>`);
      ++i;
    } else if (line.startsWith('```')) {
      const code = [];
      for (++i; i < lines.length && !lines[i].startsWith('```'); ++i) code.push(lines[i]);
      ++i;
      html.push(`<pre><code>${escaped(code.join('\n'))}</code></pre>`);
    } else if (line.startsWith('    ')) {
      const code = [];
      for (; i < lines.length && (lines[i].startsWith('    ') || lines[i].trim() === ''); ++i) code.push(lines[i].slice(4));
      while (code.length && code[code.length - 1] === '') code.pop();
      html.push(`<pre><code>${escaped(code.join('\n'))}</code></pre>`);
    } else if (line.startsWith('|')) {
      const rows = [];
      for (; i < lines.length && lines[i].startsWith('|'); ++i) rows.push(lines[i]);
      const body = rows.slice(2).map((row) => tableRow(row, 'td')).join('');
      html.push(`<table><thead>${tableRow(rows[0], 'th')}</thead><tbody>${body}</tbody></table>`);
    } else if (/^(- |\d+\. )/.test(line)) {
      const ordered = /^\d/.test(line);
      const items = [];
      while (i < lines.length && /^(- |\d+\. )/.test(lines[i])) {
        const item = [lines[i].replace(/^(- |\d+\. )/, '')];
        for (++i; i < lines.length && /^ {2,}\S/.test(lines[i]); ++i) item.push(lines[i].trim());
        items.push(`<li>${inline(item.join(' '))}</li>`);
      }
      const tag = ordered ? 'ol' : 'ul';
      html.push(`<${tag}>${items.join('')}</${tag}>`);
    } else {
      const paragraph = [];
      for (; i < lines.length && (paragraph.length === 0 || !isBlockStart(lines[i])); ++i) paragraph.push(lines[i]);
      html.push(`<p>${inline(paragraph.join(' '))}</p>`);
    }
  }
  return html.join('\n');
}
