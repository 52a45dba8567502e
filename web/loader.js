// @ts-check
// The page's head: it reads the data the page starts with, decides whether the first result the page is
// written with (or the one it kept) can be shown at once, and starts the module and the page's
// script. Everything the page's other scripts take from it lies in one declared object,
// battleCalcPage (page.d.ts). Written for any browser, so that one without WebAssembly still
// says it cannot calculate.
//
// The page is written with the first result of no stored setup, and keeps the first result of the
// setup it stores beside it (page.js's keepShown). Where the browser starts from either (the same
// setup stored, no link, the page's texts in English), the page shows that result at once, the kept
// one drawn before the page is first on the screen (showKept); its script and module start once it
// is there. Elsewhere the module starts while the page is still being read, and the page lays
// nothing out (page.css) until its script has drawn the first result with it.
'use strict';
/** @type {BattleCalcPage} */
var battleCalcPage = (function () {
  // The page's data: what the head needs here; the page's script adds the page's tables.
  /** @type {PageData} */
  var data = JSON.parse(/** @type {HTMLElement} */ (document.getElementById('page-start')).textContent || '');
  var german = /^de\b/i.test(navigator.language || '');
  /** @type {Change | null} */
  var shown = null;
  var atOnce = (function () {
    if (german || location.hash.length > 1) return false;
    var options = null, custom = null, kept = null;
    try {
      options = localStorage.getItem(data.storage.options);
      custom = localStorage.getItem(data.storage.custom);
      kept = localStorage.getItem(data.storage.shown);
    } catch (e) {
      // No storage: the page starts from no setup.
    }
    if (custom === null && (options === null || options === data.firstSetup)) return data.firstSetup !== null;
    try {
      kept = JSON.parse(kept || 'null');
    } catch (e) {
      return false;
    }
    if (kept && kept.build === data.build && kept.language === (navigator.language || '') &&
        kept.options === options && kept.custom === custom && kept.shown && Array.isArray(kept.shown.controls))
      shown = kept.shown;
    return shown !== null;
  })();

  /** @param {ControlChange} change */
  function control(change) {
    var prefix = change.kind === 'edit' ? 'Edit' : change.kind === 'label' ? 'Label' : 'Image';
    return document.getElementById(prefix + change.number);
  }
  // What a reply of the module changed, drawn: the controls' texts, colours, pictures and
  // visibility, the slider and the FRONT box. Only what differs is written: a first reply names
  // every control.
  /** @param {Change} changes */
  function paint(changes) {
    changes.controls.forEach(function (change) {
      var element = control(change);
      if (!element) return;
      if (element.hidden !== !change.shown) element.hidden = !change.shown;
      if (change.kind === 'edit' && element instanceof HTMLInputElement && element.value !== change.text)
        element.value = change.text;
      if (change.kind === 'label') {
        var value = element.querySelector('.value') || element;
        if (value.textContent !== change.text) value.textContent = change.text;
        if (change.colour) element.style.color = change.colour;
      }
      if (change.kind === 'picture' && element.getAttribute('src') !== change.text)
        element.setAttribute('src', change.text);
    });
    /** @type {HTMLInputElement} */ (document.getElementById('ScrollBar1')).value = String(changes.slider);
    /** @type {HTMLInputElement} */ (document.querySelector('#CheckBox1 input')).checked = changes.front;
  }
  // The kept first result, drawn as the page's own: what the player changes before the module is
  // there is told from it.
  function showKept() {
    if (!shown) return;
    paint(shown);
    // The names the page is written with are those of its first result: the script names this one.
    document.querySelectorAll('#window .spoken').forEach(function (spoken) { spoken.textContent = ''; });
    document.querySelectorAll('#window .picture').forEach(function (picture) {
      picture.removeAttribute('aria-label');
      picture.removeAttribute('title');
    });
    /** @type {HTMLElement} */ (document.getElementById('ScrollBar1')).removeAttribute('aria-valuetext');
    document.querySelectorAll('#window input').forEach(function (input) {
      if (!(input instanceof HTMLInputElement)) return;
      input.defaultValue = input.value;
      input.defaultChecked = input.checked;
    });
  }
  /** @param {string} name */
  function load(name) {
    return new Promise(function (done, fail) {
      var script = document.createElement('script');
      script.src = name;
      script.onload = done;
      script.onerror = function () { fail(new Error(name + ' did not load')); };
      document.head.appendChild(script);
    });
  }
  var cannotStart = 'The calculator could not start in this browser: ';
  // The page's script, beside it. Without it the page cannot calculate: it says so rather than
  // stay blank or show numbers that nothing answers.
  function startScript() {
    load(data.files.pageScript).catch(function (error) {
      document.documentElement.classList.remove('starting');
      /** @type {HTMLElement} */ (document.getElementById('window')).classList.add('drawn');
      var dialog = /** @type {HTMLDialogElement} */ (document.getElementById('message'));
      /** @type {HTMLElement} */ (document.getElementById('message-text')).textContent = cannotStart + error.message;
      /** @type {HTMLElement} */ (document.getElementById('message-ok')).onclick = function () { dialog.close(); };
      dialog.showModal();
    });
  }
  // The module beside the page: a served page compiles its WebAssembly while it arrives, a page
  // opened from a folder, where the browser fetches no files but runs scripts, reads it from a
  // script as base64.
  function startModule() {
    page.wasm = location.protocol === 'file:' ? load(data.files.wasmScript).then(function () {
      /** @type {{fromBase64?: (text: string) => Uint8Array<ArrayBuffer>}} */
      var decoder = /** @type {any} */ (Uint8Array);
      return WebAssembly.compile(decoder.fromBase64 ? decoder.fromBase64(BattleCalcWasm64)
        : Uint8Array.from(atob(BattleCalcWasm64), function (c) { return c.charCodeAt(0); }));
    }) : (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(data.files.wasm)) : Promise.reject()).catch(function () {
      // A host that gives the file another type than WebAssembly's: compiled from its bytes.
      return fetch(data.files.wasm).then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
    });
    page.module = Promise.all([page.wasm, load(data.files.moduleScript)]).then(function (loaded) {
      return BattleCalc({
        instantiateWasm: function (imports, receive) {
          var instance = new WebAssembly.Instance(loaded[0], imports);
          receive(instance, loaded[0]);
          return instance.exports;
        },
      });
    });
  }
  // How the page's script starts, at the end of the page: a page shown at once starts it and the
  // module in the task after the frame with the first result, any other page at once.
  function begin() {
    if (!atOnce) {
      startScript();
      return;
    }
    requestAnimationFrame(function () {
      setTimeout(function () {
        performance.mark('battlecalc-shown');
        try {
          startModule();
        } catch (e) {
          // A browser without WebAssembly: the page's script says it cannot calculate.
        }
        startScript();
      });
    });
  }

  /** @type {BattleCalcPage} */
  var page = {
    data: data, german: german, atOnce: atOnce, shown: shown, cannotStart: cannotStart,
    wasm: null, module: null, control: control, paint: paint, showKept: showKept, load: load, begin: begin,
    makeTools: null,
  };
  if (atOnce) {
    document.documentElement.classList.add('at-once');
  } else {
    document.documentElement.classList.add('starting');
    startModule();
  }
  return page;
})();
