// The installable site's service worker (sw.js): keeps the site's files for use offline and takes
// the page from the network whenever the network answers, so that a page published anew is the
// one shown on the next load, and the kept page is the newest one seen. make_worker.py writes in
// the site's version (a hash of its files) and the files' names, relative to this script.
const version = "@VERSION@";
const files = ["@FILES@"];

// Caches belong to the host's origin and so to every copy of the site on that host, each at its own
// path: a copy's cache names start with its own scope, and a worker deletes only older caches of
// its own copy.
const scope = self.registration.scope;
const prefix = "monte-carlo-pi " + scope + " ";
const cacheName = prefix + version;
// The page is the site's address itself ("./"), also reached as index.html.
const pageAddresses = new Set([scope, new URL("index.html", scope).href]);
const fileAddresses = new Set(files.map(file => new URL(file, self.location).href));

self.addEventListener("install", event => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        // Past the browser's HTTP cache, which may still hold an older version's files.
        await cache.addAll([...fileAddresses].map(address => new Request(address, {cache: "reload"})));
        // The page carries its script and style inside it and asks for nothing after it has
        // loaded, so a page already open is safe with a newer worker: take over at once.
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(prefix) && name !== cacheName)
                await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

self.addEventListener("fetch", event => {
    const request = event.request;
    if (request.method !== "GET")
        return;
    const url = new URL(request.url);
    const address = url.origin + url.pathname;
    if (pageAddresses.has(address))
        event.respondWith(pageFromNetwork(request));
    else if (fileAddresses.has(address))
        event.respondWith(fileFromCache(request));
});

// The page as the server has it now, asked for past the HTTP cache (which could hold the page
// published before; an unchanged page costs the server a "304 Not Modified"), and kept; the kept
// page when the server cannot be reached or answers with an error.
async function pageFromNetwork(request) {
    const cache = await caches.open(cacheName);
    let response;
    try {
        response = await fetch(request, {cache: "no-cache"});
    } catch (error) {
        const kept = await cache.match(scope);
        if (kept)
            return kept;
        throw error;
    }
    if (response.ok) {
        await cache.put(scope, response.clone());
        return response;
    }
    // A host's redirect (index.html to the bare address, say) is the browser's to follow.
    if (response.type === "opaqueredirect")
        return response;
    return (await cache.match(scope)) || response;
}

// The manifest and the icons change only with a new version, which a new worker brings.
async function fileFromCache(request) {
    const cache = await caches.open(cacheName);
    return (await cache.match(request, {ignoreSearch: true})) || fetch(request);
}
