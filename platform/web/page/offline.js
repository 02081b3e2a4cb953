// The game kept for playing offline: the page registers its service worker, which keeps the
// files of the build on the first visit, and at every start asks whether a newer build is out
// (the worker of a newer build keeps its files at once and takes over at the next start).
// Without a worker (a browser that has none, an address that is not secure) the game plays from
// the network as before; the console says why.
(function () {
  'use strict';
  var Orvikit = window.Orvikit = window.Orvikit || {};
  Orvikit.offline = {
    start: function () {
      if (!('serviceWorker' in navigator)) {
        console.warn('Orvikit: this browser keeps no files for playing offline here (no service worker)');
        return;
      }
      navigator.serviceWorker.register('orvikit-sw.js').then(function (registration) {
        // Offline there is no newer build to hear of; that is no fault.
        registration.update().catch(function () {});
      }, function (e) {
        console.warn('Orvikit: the files for playing offline could not be kept: ' + e);
      });
    }
  };
})();
