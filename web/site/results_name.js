// The name a student types for "Save my results": kept in this browser's
// storage for the next time, and the file's name made of it.
const kNameKey = 'tessalum-results-name';

export function keptName(storage) {
  try {
    return storage?.getItem(kNameKey) ?? '';
  } catch (error) {
    return '';
  }
}

export function keepName(storage, name) {
  try {
    storage?.setItem(kNameKey, name);
  } catch (error) {
    // Storage full or refused: the name is typed again next time.
  }
}

// "results-Ann-Lee.txt": letters and digits of any script kept, every run of
// anything else one hyphen, so that no system refuses the name.
export function resultsFileName(name) {
  const words = name.normalize('NFC').replace(/[^\p{L}\p{N}]+/gu, '-').replace(/^-+|-+$/g, '').slice(0, 60);
  return 'results' + (words ? '-' + words : '') + '.txt';
}
