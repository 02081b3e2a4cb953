// The service worker of the game's page: it keeps every file of one build, named by their
// content hashes, on the first visit, and serves them from there, so the game starts and plays
// offline. A new build is a new worker with its own set of files, kept whole before it takes
// over; the old set goes once no page uses it. So a page never gets the JavaScript of one build
// with the game or the pack of another. The version and the list are filled in by the build.
'use strict';

const VERSION = '/*version*/';
const FILES = [/*files*/];
const CACHE = 'orvikit-' + VERSION;
const PAGE = 'orvikit.html';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('orvikit-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page whatever its query (?seed=N), and the build's files by their exact, hashed names;
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const isPage = request.mode === 'navigate' || url.pathname.endsWith('/' + PAGE);
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(isPage ? PAGE : request, {ignoreSearch: isPage}).then((kept) => kept || fetch(request))));
});
