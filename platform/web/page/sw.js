// The service worker of the game's page: it keeps every file of one build, named by their
// content hashes, and serves them from there, so the game starts and plays offline. On the
// first visit it keeps whatever it can have at once and the rest as it comes (the page tells it
// when more came, and a file it lacks is kept when it is fetched through it). A new build is a
// new worker with its own set of files, kept whole before it takes over; the old set goes once
// no page uses it. Each file kept is checked against the hash in
// its name (a host ignores the name's query, so while a new build is being put up it may send
// the new file for the old name), and a set that does not check out is not kept. So a page
// never gets the JavaScript of one build with the game or the pack of another. The pictures' twins
// at twice the size are kept only where a page fetches them (or says it did), checked alike:
// only a sharp screen needs them. Another copy of the game on the same origin (in another
// folder) has its own worker with its own caches: this one keeps, clears and answers only for
// its own folder. The version and the lists are filled in by the build.
'use strict';

const VERSION = '/*version*/';
const FILES = [/*files*/];
const ON_USE = [/*on use*/];
// The worker's folder, where its files are: its scope, as the page registers it.
const SCOPE = new URL('./', location).pathname;
// A folder's path holds no space, so no other folder's caches begin with this.
const CACHE_PREFIX = 'orvikit-' + SCOPE + ' ';
const CACHE = CACHE_PREFIX + VERSION;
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

// A new build's worker keeps every file before it takes over, or fails and leaves the old one;
// the first worker keeps what comes, and the rest later.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (!self.registration.active) {
      await keepMissing([]);
      return;
    }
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

// Every file of the build not kept yet, and those of `onUse` (of ON_USE) the page fetched,
// kept when they come and are this build's; those that do not come are left for the next time.
async function keepMissing(onUse) {
  const cache = await caches.open(CACHE);
  const wanted = FILES.concat(onUse.filter((url) => ON_USE.includes(url)));
  await Promise.all(wanted.map(async (url) => {
    if (await cache.match(url)) return;
    try {
      await cache.put(url, await fetchChecked(url));
    } catch (error) {
      // Not here now: asked for again when the page next says that more came.
    }
  }));
}

// The page says what came: the worker keeps what it lacks.
self.addEventListener('message', (event) => {
  if (event.data && Array.isArray(event.data.keep)) event.waitUntil(keepMissing(event.data.keep));
});

// The name of a file of this folder at `pathname` (the page's own is ''), or null for any
// other path.
function ownName(pathname) {
  const name = pathname.startsWith(SCOPE) ? pathname.slice(SCOPE.length) : '/';
  return name.includes('/') ? null : name;
}

// This folder's caches of earlier builds go. So does a cache named by the version alone, as
// earlier workers named theirs, when it holds files of this folder only.
async function isOld(name) {
  if (name === CACHE || !name.startsWith('orvikit-')) return false;
  if (name.startsWith(CACHE_PREFIX)) return true;
  if (name.includes(' ')) return false;
  const kept = await (await caches.open(name)).keys();
  return kept.length > 0 && kept.every((request) => ownName(new URL(request.url).pathname) !== null);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    const old = await Promise.all(names.map(isOld));
    await Promise.all(names.filter((name, i) => old[i]).map((name) => caches.delete(name)));
  })());
});

// A file of the build not kept yet, from the network, kept when it is this build's.
async function keepOnUse(cache, name) {
  const response = await fetchChecked(name);
  await cache.put(name, response.clone());
  return response;
}

// The page (the folder itself or its file, whatever the query: ?seed=N), and the build's files
// by their exact, hashed names; anything else, any other page among them, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const name = url.origin === location.origin ? ownName(url.pathname) : null;
  if (name === null) return;
  const isPage = name === '' || name === PAGE;
  if (request.mode === 'navigate' && !isPage) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(isPage ? PAGE : request, {ignoreSearch: isPage}).then((kept) =>
      kept || (FILES.includes(name + url.search) || ON_USE.includes(name + url.search) ?
               keepOnUse(cache, name + url.search) : fetch(request)))));
});
