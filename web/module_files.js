// The module's files as bytes by path, for the page, its search worker and the tests
// (web/page_files.cpp keeps them).
Module['putFile'] = function (path, bytes) {
  var at = ccall('page_file_room', 'number', ['string', 'number'], [path, bytes.length]);
  HEAPU8.set(bytes, at);
};
// The file's bytes, or null when there is none.
Module['readFile'] = function (path) {
  var size = ccall('page_file_size', 'number', ['string'], [path]);
  if (size < 0) return null;
  var at = ccall('page_file_bytes', 'number', ['string'], [path]);
  return HEAPU8.slice(at, at + size);
};
Module['removeFile'] = function (path) {
  ccall('page_remove_file', null, ['string'], [path]);
};
// The page's exports by name (web/page.d.ts declares them): each takes strings, numbers and
// booleans and answers in JSON, parsed here.
Module['calls'] = new Proxy({}, {
  get: function (calls, name) {
    return function () {
      var args = Array.prototype.map.call(arguments, function (arg) { return typeof arg === 'boolean' ? Number(arg) : arg; });
      var types = args.map(function (arg) { return typeof arg === 'string' ? 'string' : 'number'; });
      return JSON.parse(ccall(String(name), 'string', types, args));
    };
  },
});
