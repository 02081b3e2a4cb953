// The service worker of the game's page: it keeps every file of one build, named by their
// content hashes, on the first visit, and serves them from there, so the game starts and plays
// offline. A new build is a new worker with its own set of files, kept whole before it takes
// over; the old set goes once no page uses it. Each file kept is checked against the hash in
// its name (a host ignores the name's query, so while a new build is being put up it may send
// the new file for the old name), and a set that does not check out is not kept. So a page
// never gets the JavaScript of one build with the game or the pack of another. The pictures' twins
// at twice the size are kept only where a page fetches them through the worker, checked alike:
// only a sharp screen needs them. The version and the lists are filled in by the build.
'use strict';

const VERSION = '/*version*/';
const FILES = [/*files*/];
const ON_USE = [/*on use*/];
const CACHE = 'orvikit-' + VERSION;
const PAGE = 'orvikit.html';

async function hexDigest(response, length) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('').slice(0, length);
}

// The file at `url` (NAME?v=HASH, or the page) as this build made it, or an error.
async function fetchChecked(url) {
  const response = await fetch(url, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const hash = /\?v=([0-9a-f]+)$/.exec(url);
  if (hash && await hexDigest(response.clone(), hash[1].length) !== hash[1])
    throw new Error(`${url} is not the file of this build`);
  if (url === PAGE) {
    // The page names the files of its own build.
    const text = await response.clone().text();
    for (const file of FILES) {
      const [name, version] = file.split('?v=');
      if (version && text.includes(`${name}?v=`) && !text.includes(file))
        throw new Error(`${PAGE} is not the page of this build`);
    }
  }
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const responses = await Promise.all(FILES.map(fetchChecked));
      const cache = await caches.open(CACHE);
      await Promise.all(FILES.map((url, i) => cache.put(url, responses[i])));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('orvikit-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// A file of ON_USE from the network, kept when it is this build's.
async function keepOnUse(cache, name) {
  const response = await fetchChecked(name);
  await cache.put(name, response.clone());
  return response;
}

// The page whatever its query (?seed=N), and the build's files by their exact, hashed names;
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const isPage = request.mode === 'navigate' || url.pathname.endsWith('/' + PAGE);
  const name = url.pathname.split('/').pop() + url.search;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(isPage ? PAGE : request, {ignoreSearch: isPage}).then((kept) =>
      kept || (ON_USE.includes(name) ? keepOnUse(cache, name) : fetch(request)))));
});
