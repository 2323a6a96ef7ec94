// Keeps the site's files, so that after one visit the page starts and calculates with
// no network. Each build names its own cache, and the old one goes once the new is in.
const kCache = 'quorbel-@VERSION@';
const kFiles = ['./', 'index.html', 'boot.js', 'page.js', 'quorbel.js', 'quorbel.wasm', 'xterm.js',
  'xterm.css', 'manifest.webmanifest', 'icon.svg'];

// From the network, never the HTTP cache: a host's max-age would otherwise fill the new
// cache with the old build's files.
self.addEventListener('install', event => {
  const fresh = kFiles.map(file => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('quorbel-') && name !== kCache)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Looked up by its address without the query, which finds the entry at once, where a
// match that ignores the query reads every entry.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  const address = new URL(event.request.url);
  address.search = '';
  event.respondWith(caches.open(kCache)
    .then(cache => cache.match(address.href))
    .then(found => found ?? fetch(event.request)));
});
