#!/usr/bin/python3
"""The point loop in the browser against the native one and a plain JavaScript loop, side by side
in one run on one processor core, and the page's size and load time. Figures are printed, never
asserted.

bench/web_bench.py [--engine chromium|firefox|webkit] [--core C] [--radius R] [--points N]

Needs the web build (scripts/web-test.sh, or cmake --preset web && cmake --build --preset web) and
the native one (cmake --preset release && cmake --build --preset release --target
point_loop_speed). Each loop runs three times, and each figure is in ns a point, of the first run
and the best of the three:
  - the SIMD128 path, WebAssembly in the engine's browser (headless Chromium, headless Firefox ESR
    or WebKitGTK's MiniBrowser, as the page's tests drive them), the page loaded anew for each run
    (the first load compiles the module; Firefox and WebKit tier it up again, on the same core, at
    each load, so that even their best of three holds some compiling: see docs/speed.md),
  - the portable path built for WebAssembly (the scalar path), in the same browser,
  - the native portable path (the x86-64 build's: the SSE2 path),
  - the loop a web demo would write: MT19937 in JavaScript, one point at a time, the hit test in
    doubles.
The browser's other processes share the core: the timing starts once its own start-up work is
done, and the browser is not asked anything while a loop runs."""

import argparse
import gzip
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "ui", "web"))

import browser  # noqa: E402  (the page tests' browsers)
from selenium.common.exceptions import TimeoutException  # noqa: E402

WEB_SPEED = os.path.join(ROOT, "build", "web", "bench", "point_loop_speed.js")
NATIVE_SPEED = os.path.join(ROOT, "build", "release", "bench", "point_loop_speed")
PAGE = os.path.join(ROOT, "build", "web", "monte-carlo-pi.html")

# MT19937 and the run's point loop as a web page's script would write them.
JAVASCRIPT_LOOP = r"""
function javascriptLoop(seed, radius, count) {
    const state = new Uint32Array(624);
    state[0] = seed;
    for (let i = 1; i < 624; ++i) {
        const previous = state[i - 1] ^ (state[i - 1] >>> 30);
        state[i] = (Math.imul(1812433253, previous) + i) >>> 0;
    }
    let index = 624;
    function next() {
        if (index === 624) {
            for (let i = 0; i < 624; ++i) {
                const y = (state[i] & 0x80000000) | (state[(i + 1) % 624] & 0x7fffffff);
                state[i] = state[(i + 397) % 624] ^ (y >>> 1) ^ (y & 1 ? 0x9908b0df : 0);
            }
            index = 0;
        }
        let y = state[index++];
        y ^= y >>> 11;
        y ^= (y << 7) & 0x9d2c5680;
        y ^= (y << 15) & 0xefc60000;
        y ^= y >>> 18;
        return y >>> 0;
    }
    const pixels = new Uint32Array(200 * 200).fill(0xffffff);
    const range = 2 * radius;
    let hits = 0;
    for (let i = 0; i < count; ++i) {
        const x = Math.floor(next() * range / 4294967296) - radius;
        const y = Math.floor(next() * range / 4294967296) - radius;
        const column = x + 100, row = y + 100;
        if (column >= 0 && column < 200 && row >= 0 && row < 200)
            pixels[row * 200 + column] = 0;
        if (x * x + y * y <= radius * radius)
            ++hits;
    }
    return hits;
}
"""


# Seconds for which the browser's start-up work (Chromium's browser, GPU and network processes, on
# the same core, and the like of the others) would otherwise still slow the first figures down.
SETTLE_SECONDS = 5
# Seconds a module's run may take in the browser: far more than the slowest path needs for 10^8
# points on a loaded machine.
MODULE_SECONDS = 600


def page_of_module(script, arguments):
    """A page that runs the module with those arguments and hands on the first line it prints, or
    the first error its scripts throw or reject with, through its promise firstLine."""
    return ("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body><script>"
            "var handOn; var firstLine = new Promise(resolve => { handOn = resolve; });"
            "function printLine(text) { handOn(text); }"
            "addEventListener('error', event => printLine('error: ' + event.message));"
            "addEventListener('unhandledrejection', event => printLine('error: ' + event.reason));"
            "var Module = {arguments: " + json.dumps(arguments) + ","
            " print: printLine, printErr: printLine};"
            "</script><script>" + script + "</script><script>" + JAVASCRIPT_LOOP +
            "</script></body></html>")


def module_line(driver, page):
    """The module's first line, awaited in the page: nothing is asked of the browser meanwhile.
    The page's promise carries it, whether the module prints before the page has loaded or after:
    Firefox runs the driver's scripts in a sandbox whose globals are its own: a callback that the
    script assigned to a global of the page's stayed the sandbox's, and a run that printed after
    the load (about one load in 25 there) was never handed on."""
    driver.get("file://" + page)
    try:
        return driver.execute_async_script("firstLine.then(arguments[0]);")
    except TimeoutException:
        sys.exit("web_bench.py: %s printed nothing in %d s" % (page, MODULE_SECONDS))


def browser_figures(driver, directory, script, radius, points):
    figures = {}
    driver.set_script_timeout(MODULE_SECONDS)
    for path in ("simd128", "portable"):
        page = os.path.join(directory, path + ".html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(page_of_module(script, [path, str(radius), str(points)]))
        runs = []
        for _ in range(3):
            fields = module_line(driver, page).split()
            if len(fields) != 3:
                sys.exit("web_bench.py: " + " ".join(fields))
            runs.append(float(fields[1]))
        figures["wasm " + path] = (runs, int(fields[2]))
    runs = []
    for _ in range(3):
        elapsed, hits = driver.execute_script(
            "const start = performance.now();"
            "const hits = javascriptLoop(12345, arguments[0], arguments[1]);"
            "return [performance.now() - start, hits];", radius, points)
        runs.append(elapsed * 1e6 / points)
    figures["JavaScript loop"] = (runs, hits)
    return figures


def native_figure(core, radius, points):
    runs = []
    for _ in range(3):
        line = subprocess.run(["taskset", "-c", str(core), NATIVE_SPEED, "portable", str(radius),
                               str(points)], check=True, capture_output=True, text=True).stdout
        name, ns, hits = line.split()
        runs.append(float(ns))
    return runs, int(hits)


def page_figures(driver):
    with open(PAGE, "rb") as f:
        page = f.read()
    times = []
    for _ in range(5):
        browser.open_page(driver)
        times.append(driver.execute_script(
            "return performance.getEntriesByName('mc-window-focused')[0].startTime"))
    return len(page), len(gzip.compress(page, 9)), sorted(times)[len(times) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", choices=("chromium", "firefox", "webkit"), default="chromium")
    parser.add_argument("--core", type=int, default=1)
    parser.add_argument("--radius", type=int, default=100)
    parser.add_argument("--points", type=int, default=100_000_000)
    options = parser.parse_args()
    for needed in (WEB_SPEED, NATIVE_SPEED, PAGE):
        if not os.path.exists(needed):
            sys.exit("web_bench.py: " + needed + " is not built (see --help)")
    with open(WEB_SPEED, encoding="utf-8") as f:
        script = f.read()
    os.environ["MC_PAGE"] = PAGE
    browser.ENGINE = options.engine
    # The browser and its content process on the same core as the native program.
    os.sched_setaffinity(0, {options.core})
    driver = browser.start_browser()
    try:
        driver.get("about:blank")
        time.sleep(SETTLE_SECONDS)
        with tempfile.TemporaryDirectory(prefix="mc-web-bench-") as directory:
            figures = browser_figures(driver, directory, script, options.radius, options.points)
        figures["native portable"] = native_figure(options.core, options.radius, options.points)
        size, gzipped, load = page_figures(driver)
        driver_version = driver.caps.get("browserVersion", "")
    finally:
        driver.quit()
    print("%s %s; R = %d, N = %d, core %d; ns a point, the first of three runs and the best:" %
          (options.engine, driver_version, options.radius, options.points, options.core))
    for name in ("wasm simd128", "wasm portable", "native portable", "JavaScript loop"):
        runs, hits = figures[name]
        print("  %-16s %7.2f %7.2f  (M = %d)" % (name, runs[0], min(runs), hits))
    for which, pick in (("first", lambda runs: runs[0]), ("best", min)):
        simd, native, javascript = (pick(figures[name][0]) for name in
                                    ("wasm simd128", "native portable", "JavaScript loop"))
        print("  %-5s wasm simd128 / native portable: %.2f; JavaScript loop / wasm simd128: %.1f" %
              (which, simd / native, javascript / simd))
    print("page: %d bytes, %d gzipped; load to the focus in Edit1: %.0f ms (median of five)" %
          (size, gzipped, load))


if __name__ == "__main__":
    main()
