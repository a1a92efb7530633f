// Handing a file's bytes to the editor's module (tessalum-author.js).

// Copies `bytes` into `module` for the length of `use(pointer)`.
export function withBytesInModule(module, bytes, use) {
  const pointer = module._malloc(Math.max(1, bytes.length));
  module.HEAPU8.set(bytes, pointer);
  try {
    return use(pointer);
  } finally {
    module._free(pointer);
  }
}
