"""The page bench/web_bench.py puts around the point loop's module hands the module's first line on
to the driver whenever the module prints it: before the page has loaded, after (Firefox runs the
driver's scripts in a sandbox of their own, where a callback left in a global of the page's never
reached the page), or as the error a script threw. A module of the test's own stands in for the
real one, which prints once its compile is done.

MC_ENGINE chooses the engine; python3 bench_page_test.py [TestClass ...]"""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "bench"))

import browser  # noqa: E402
import web_bench  # noqa: E402

# Each stand-in module and the line the driver should be handed, as a pattern: each engine words a
# script's error in its own way, and WebKit tells a page from disk no more than "Script error.".
MODULES = [
    ("printing as the page loads", "Module.print('simd128 1.000 785260');",
     re.escape("simd128 1.000 785260")),
    ("printing a second after the page's load", "setTimeout(() => Module.print('late'), 1000);",
     "late"),
    ("printing on the error stream", "setTimeout(() => Module.printErr('Aborted'), 200);",
     "Aborted"),
    ("throwing", "setTimeout(() => { throw new Error('no SIMD128'); }, 200);",
     "error: .+"),
    ("rejecting", "setTimeout(() => Promise.reject('no memory'), 200);", "error: no memory"),
]


class BenchPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start_browser()
        cls.addClassCleanup(cls.driver.quit)

    def test_the_module_s_first_line_is_handed_on(self):
        with tempfile.TemporaryDirectory(prefix="mc-bench-page-") as directory:
            for name, module, line in MODULES:
                with self.subTest(module=name):
                    page = os.path.join(directory, "module.html")
                    with open(page, "w", encoding="utf-8") as f:
                        f.write(web_bench.page_of_module(module, ["simd128", "100", "10"]))
                    self.assertRegex(web_bench.module_line(self.driver, page),
                                     "^" + line + "$")


if __name__ == "__main__":
    unittest.main()
