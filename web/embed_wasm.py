#!/usr/bin/env python3
"""Writes the module's one script: emscripten's loader with the WebAssembly code in it, as
base64 text that the page turns into bytes itself (Uint8Array.fromBase64 where the browser
has it) and hands to the loader. A separate .wasm file does not load from file:// everywhere,
and the loader's own way with code embedded in it (a fetch of a data: address) took the
page's main thread 10 ms, 50 ms with the processor slowed four times, where the decoding
takes under 1 ms.
Usage: embed_wasm.py LOADER.js MODULE.wasm OUTPUT.js"""
import base64
import pathlib
import sys

WRAPPER = """// Made at build time from emscripten's loader and the WebAssembly code by web/embed_wasm.py;
// do not edit. CaprelloCore(module) starts the module as the loader does.
var CaprelloCore = (function () {
%(loader)s
  var loader = CaprelloCore;
  var code = "%(code)s";
  function bytesOf(text) {
    if (typeof process === 'object' && process.versions && process.versions.node && typeof Buffer === 'function')
      return new Uint8Array(Buffer.from(text, 'base64'));
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  return function (module) {
    module = module || {};
    if (!module.wasmBinary) module.wasmBinary = bytesOf(code);
    return loader(module);
  };
})();
if (typeof exports === 'object' && typeof module === 'object') module.exports = CaprelloCore;
"""

if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    loader = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    code = base64.b64encode(pathlib.Path(sys.argv[2]).read_bytes()).decode("ascii")
    pathlib.Path(sys.argv[3]).write_text(WRAPPER % {"loader": loader, "code": code}, encoding="utf-8")
