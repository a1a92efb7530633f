// Linked into tessalum.js: the page's way in for keys. Called from the page's
// key handler, also while the program is suspended waiting for a key, which
// Asyncify allows for code that does not suspend itself.
Module['keyDown'] = function (code, key, modifiers) {
  var stack = stackSave();
  var codeText = stackAlloc(lengthBytesUTF8(code) + 1);
  stringToUTF8(code, codeText, lengthBytesUTF8(code) + 1);
  var keyText = stackAlloc(lengthBytesUTF8(key) + 1);
  stringToUTF8(key, keyText, lengthBytesUTF8(key) + 1);
  var taken = Module['_TessalumKeyDown'](codeText, keyText, modifiers) !== 0;
  stackRestore(stack);
  var wake = Module.wakeForKey;
  if (taken && wake) {
    Module.wakeForKey = null;
    wake();
  }
  return taken;
};

Module['pictureSize'] = function (width, height) {
  var size = Module['_TessalumPictureSize'](width, height);
  return { width: Math.floor(size / 65536), height: size % 65536 };
};
