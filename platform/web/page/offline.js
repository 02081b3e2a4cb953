// The game kept for playing offline: the page registers its service worker, which keeps the
// files of the build; the browser looks for a newer worker at each visit (a newer build's
// worker keeps its files at once and takes over at the next start). The page registers it once
// every package is in, or as soon as one does not come at once (so that whatever is here is
// kept while the rest comes), and from then on tells it what came: the worker keeps each file
// it lacks, among them those that only some pages fetch (the pictures' twins), also on a first
// visit, when the page's own fetches do not pass through the worker. Without a worker (a
// browser that has none, an address that is not secure) the game plays from the network as
// before; the console says why.
(function () {
  'use strict';
  var Orvikit = window.Orvikit = window.Orvikit || {};
  var registered = null;
  var fetched = [];  // files of the page's choice that came, for the worker to keep too

  function tell() {
    if (!registered) return;
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active) registration.active.postMessage({keep: fetched});
    });
  }

  Orvikit.offline = {
    start: function () {
      if (registered) return;
      if (!('serviceWorker' in navigator)) {
        console.warn('Orvikit: this browser keeps no files for playing offline here (no service worker)');
        return;
      }
      registered = navigator.serviceWorker.register('orvikit-sw.js').catch(function (e) {
        console.warn('Orvikit: the files for playing offline could not be kept: ' + e);
      });
      tell();
      // What could not be had offline is asked for again as soon as the network is back.
      window.addEventListener('online', tell);
    },
    // `files` came (besides those every page fetches): the worker keeps them and whatever else
    // of the build it lacks.
    keep: function (files) {
      files.forEach(function (file) { if (fetched.indexOf(file) < 0) fetched.push(file); });
      tell();
    }
  };
})();
