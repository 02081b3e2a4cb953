// The game kept for playing offline: the page registers its service worker, which keeps the
// files of the build on the first visit; the browser looks for a newer worker at each visit (a
// newer build's worker keeps its files at once and takes over at the next start). Without a
// worker (a browser that has none, an address that is not secure) the game plays from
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
      navigator.serviceWorker.register('orvikit-sw.js').catch(function (e) {
        console.warn('Orvikit: the files for playing offline could not be kept: ' + e);
      });
    }
  };
})();
