// The installable site's page names its manifest and icon and keeps itself for use offline through the
// site's service worker, sw.js beside it, where the page is served over HTTP(S). Opened from disk,
// the page is on the machine already: a browser gives it no worker and would refuse it the
// manifest, with an error in its console.
if (location.protocol === "https:" || location.protocol === "http:") {
    for (const [rel, href] of [["manifest", "manifest.webmanifest"], ["icon", "icon.svg"]]) {
        const link = document.createElement("link");
        link.rel = rel;
        link.href = href;
        document.head.appendChild(link);
    }
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(error => {
            // Without its worker the page runs as well, only not offline.
            console.warn("The page is not kept for use offline: " + error);
        });
    }
}
