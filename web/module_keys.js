// Linked into tessalum.js: the page's way in for keys. Called from the page's
// key handler, also while the program is suspended waiting for a key, which
// Asyncify allows for code that does not suspend itself.
// `modifiers` holds what was held, as booleans: shift, numLock, capsLock,
// repeat and shortcut (Ctrl without Alt, or Meta); one left out was not.
// A run waiting for a key (page_calls.cpp, AwaitKeyOnPage) is woken through
// `wakeForKey`, which stays inside the module.
var wakeForKey = null;

Module['keyDown'] = function (code, key, modifiers) {
  var stack = stackSave();
  var codeText = stackAlloc(lengthBytesUTF8(code) + 1);
  stringToUTF8(code, codeText, lengthBytesUTF8(code) + 1);
  var keyText = stackAlloc(lengthBytesUTF8(key) + 1);
  stringToUTF8(key, keyText, lengthBytesUTF8(key) + 1);
  var taken = _TessalumKeyDown(codeText, keyText, modifiers.shift ? 1 : 0, modifiers.numLock ? 1 : 0,
                               modifiers.capsLock ? 1 : 0, modifiers.repeat ? 1 : 0, modifiers.shortcut ? 1 : 0) !== 0;
  stackRestore(stack);
  var wake = wakeForKey;
  if (taken && wake) {
    wakeForKey = null;
    wake();
  }
  return taken;
};

// The results file of the exercises' last summary for the student `name`
// (web/main.cpp, TessalumResultsText); '' before a summary was shown.
Module['resultsText'] = function (name) {
  var stack = stackSave();
  var nameText = stackAlloc(lengthBytesUTF8(name) + 1);
  stringToUTF8(name, nameText, lengthBytesUTF8(name) + 1);
  var text = UTF8ToString(_TessalumResultsText(nameText));
  stackRestore(stack);
  return text;
};

Module['pictureSize'] = function (width, height) {
  return { width: _TessalumPictureWidth(width, height), height: _TessalumPictureHeight(width, height) };
};
