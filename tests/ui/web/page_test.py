"""The program's page in a real browser, used as a person would: with key presses and mouse clicks
dispatched by the browser, the picture read back from its canvas.

MC_PAGE names the page; python3 page_test.py [TestClass ...]"""

import json
import os
import re
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

# The texts the window shows, as every back end's tests pin them.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window_texts.json"),
          encoding="utf-8") as table:
    TEXTS = json.load(table)
CAPTION = TEXTS["window"]["caption"]
CONTROLS = TEXTS["controls"]
BOX = TEXTS["error_box"]
OK, CANCEL, CLOSE = BOX["ok"], BOX["cancel"], BOX["close_in_the_page"]
ERROR_TAIL = BOX["advice"]
ENDED = TEXTS["page"]["ended"]


def invalid_integer(quoted):
    """The box's sentence for a text that is no integer."""
    return BOX["invalid_integer"].replace("%s", quoted)


def caption_of(control):
    return CONTROLS[control]["caption"]

# The picture's pixels as [[r, g, b, a] ...], row by row, 200 x 200.
READ_PICTURE = """
    const canvas = document.getElementById('Image1');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return [canvas.width, canvas.height, Array.from(data)];
"""


# How many device pixels of the screenshot (a PNG in base64) show another colour than the picture's
# pixel they belong to. Decoded from a Blob, which the page's policy does not govern.
COUNT_PIXELS_SHOWN_OTHERWISE = """
    const [screenshot, done] = arguments;
    const bytes = Uint8Array.from(atob(screenshot), c => c.charCodeAt(0));
    createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                      {colorSpaceConversion: 'none', premultiplyAlpha: 'none'}).then(bitmap => {
        const shot = document.createElement('canvas');
        shot.width = bitmap.width;
        shot.height = bitmap.height;
        const context = shot.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const canvas = document.getElementById('Image1');
        const box = canvas.getBoundingClientRect();
        const scale = Math.round(devicePixelRatio);
        const shown = context.getImageData(Math.round(box.left * devicePixelRatio),
            Math.round(box.top * devicePixelRatio), 200 * scale, 200 * scale).data;
        const drawn = canvas.getContext('2d').getImageData(0, 0, 200, 200).data;
        let otherwise = 0;
        for (let y = 0; y < 200 * scale; ++y)
            for (let x = 0; x < 200 * scale; ++x) {
                const s = (y * 200 * scale + x) * 4;
                const d = (Math.floor(y / scale) * 200 + Math.floor(x / scale)) * 4;
                if (shown[s] !== drawn[d] || shown[s + 1] !== drawn[d + 1]
                        || shown[s + 2] !== drawn[d + 2])
                    ++otherwise;
            }
        done(otherwise);
    }, error => done(String(error)));
"""


class PageTest(unittest.TestCase):
    language = "en-US"
    scale = 1
    phone_width = None

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start_browser(cls.language, cls.scale, cls.phone_width)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        browser.open_page(self.driver)

    # What the person does.

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT).perform()

    def click(self, id):
        ActionChains(self.driver).move_to_element(self.element(id)).click().perform()

    def click_at_the_place_of(self, id):
        x, y = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]", id)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def type_into(self, id, text):
        self.click(id)
        self.keys(Keys.END, *([Keys.BACKSPACE] * len(self.element(id).get_attribute("value"))))
        self.keys(text)

    def run_with(self, radius, count):
        """Types R and N and clicks the button; the run's results once they are shown."""
        self.type_into("Edit1", radius)
        self.type_into("Edit2", count)
        before = self.results()
        self.driver.execute_script(
            "document.getElementById('Label6').textContent = 'waiting';"
            "document.getElementById('Label5').textContent = 'waiting';")
        self.click("Button1")
        return browser.wait_until(lambda: self.shown_results(before), "the run's results")

    def shown_results(self, _before=None):
        results = self.results()
        return results if "waiting" not in results else None

    # What the person sees.

    def results(self):
        return (self.element("Label5").text, self.element("Label6").text)

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement.id")

    def picture(self):
        width, height, data = self.driver.execute_script(READ_PICTURE)
        self.assertEqual((width, height), (200, 200))
        return [[tuple(data[(y * width + x) * 4:(y * width + x) * 4 + 4]) for x in range(width)]
                for y in range(height)]

    def shown_as_drawn(self):
        """Whether the screen shows each of the picture's pixels as a square of devicePixelRatio
        by devicePixelRatio device pixels of its own colour; the screen may show the picture
        a frame after it was drawn. The browser decodes its own screenshot."""
        return browser.wait_until(
            lambda: self.driver.execute_async_script(
                COUNT_PIXELS_SHOWN_OTHERWISE, self.driver.get_screenshot_as_base64()) == 0,
            "the screen to show the picture pixel by pixel")

    def error_box(self):
        return browser.wait_until(lambda: self.driver.execute_script(
            "const box = document.querySelector('dialog[open]'); return box;"),
            "the error box")

    def error_text(self):
        """The box's text as shown, without the invisible marks that isolate the user's text."""
        self.error_box()
        text = self.driver.execute_script(
            "return document.getElementById('error-box-text').textContent")
        return re.sub("[\u2066-\u2069]", "", text)

    def wait_for_the_box_to_close(self):
        browser.wait_until(lambda: self.driver.execute_script(
            "return document.querySelector('dialog') === null"), "the error box to close")

    def wait_for_the_end(self):
        return browser.wait_until(lambda: self.driver.execute_script(
            "const line = document.getElementById('ended'); return line && line.textContent"),
            "the page to say that the program has ended")


BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


class Window(PageTest):
    def test_title_and_client_area(self):
        self.assertEqual(self.driver.title, CAPTION)
        size = self.driver.execute_script(
            "const r = document.getElementById('Form1').getBoundingClientRect();"
            "return [r.width, r.height]")
        self.assertEqual(size, [402, 326])
        caption = self.driver.execute_script(
            "return document.getElementById('Form1').parentElement.querySelector('.caption')"
            ".textContent")
        self.assertEqual(caption, CAPTION)

    def test_controls_are_native_elements_at_their_stored_bounds(self):
        # Labels keep their stored place and size themselves to their captions.
        cases = [
            ("Image1", "CANVAS", (12, 12, 200, 200)),
            ("Edit1", "INPUT", (280, 12, 70, 23)),
            ("Edit2", "INPUT", (280, 40, 70, 23)),
            ("Button1", "BUTTON", (72, 232, 95, 30)),
            ("Label1", "SPAN", (232, 16)),
            ("Label2", "SPAN", (232, 44)),
            ("Label3", "SPAN", (232, 72)),
            ("Label4", "SPAN", (235, 100)),
            ("Label5", "SPAN", (296, 72)),
            ("Label6", "SPAN", (296, 96)),
        ]
        for id, tag, bounds in cases:
            with self.subTest(id=id):
                tag_name, box = self.driver.execute_script(
                    "const e = document.getElementById(arguments[0]);"
                    "const f = document.getElementById('Form1').getBoundingClientRect();"
                    "const r = e.getBoundingClientRect();"
                    "return [e.tagName, [r.left - f.left, r.top - f.top, r.width, r.height]]", id)
                self.assertEqual(tag_name, tag)
                self.assertEqual(tuple(box[:len(bounds)]), bounds)

    def test_texts_and_accessible_names(self):
        for id in ["Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Button1"]:
            with self.subTest(id=id):
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById(arguments[0]).textContent", id), caption_of(id))
        # An edit box is named by its label's caption without the blanks it ends in.
        names = [("Edit1", CONTROLS["Edit1"]["accessible_name_in_the_page"]),
                 ("Edit2", CONTROLS["Edit2"]["accessible_name_in_the_page"]),
                 ("Button1", CONTROLS["Button1"]["accessible_name"]),
                 ("Image1", CONTROLS["Image1"]["accessible_name"])]
        for id, name in names:
            with self.subTest(id=id):
                self.assertEqual(self.element(id).accessible_name, name)
        self.assertEqual(self.element("Edit1").get_attribute("value"), "")
        self.assertEqual(self.element("Edit2").get_attribute("value"), "")

    def test_the_picture_shows_nothing_until_first_drawn_on(self):
        pixels = self.picture()
        self.assertTrue(all(p[3] == 0 for row in pixels for p in row))

    def test_the_page_loads_nothing_and_allows_only_itself(self):
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]')"
            ".content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("unsafe-inline", policy)
        self.assertNotIn("'unsafe-eval'", policy)
        self.run_with("100", "10")
        self.assertEqual(browser.page_errors(self.driver), [])


class Keyboard(PageTest):
    def test_focus_starts_in_edit1_and_tab_follows_the_stored_order(self):
        self.assertEqual(self.focused_id(), "Edit1")
        order = []
        for _ in range(2):
            self.keys(Keys.TAB)
            order.append(self.focused_id())
        self.assertEqual(order, ["Button1", "Edit2"])
        self.shift_tab()
        self.assertEqual(self.focused_id(), "Button1")

    def test_space_and_enter_on_the_focused_button_click_it(self):
        for key in (Keys.SPACE, Keys.ENTER):
            with self.subTest(key=repr(key)):
                browser.open_page(self.driver)
                self.keys("0", Keys.TAB, Keys.TAB, "5")
                self.shift_tab()
                self.assertEqual(self.focused_id(), "Button1")
                self.keys(key)
                browser.wait_until(lambda: self.results() == ("0", "4"), "the results of R=0")

    def test_enter_in_an_edit_box_does_nothing(self):
        self.keys("0", Keys.TAB, Keys.TAB, "5")
        for id in ("Edit2", "Edit1"):
            self.click(id)
            self.keys(Keys.ENTER)
        # A run is over before the event that started it is: one started by Enter would have set
        # the results by now.
        self.assertEqual(self.results(), (caption_of("Label5"), caption_of("Label6")))
        self.assertTrue(all(p[3] == 0 for row in self.picture() for p in row))
        self.assertEqual(self.driver.execute_script("return document.querySelector('dialog')"),
                         None)


class Run(PageTest):
    def test_a_run_with_r_100_and_n_1000(self):
        area, pi = self.run_with("100", "999")
        # S = 4 R^2 M / N and pi = 4 M / N, with the same M.
        self.assertRegex(pi, r"^[23]\.\d+$")
        self.assertAlmostEqual(float(area), 10000 * float(pi), delta=1e-6 * float(area))
        self.assertTrue(2.8 < float(pi) < 3.5, pi)
        pixels = browser.wait_until(lambda: self.picture_if_drawn(), "the picture")
        self.assertEqual({p for row in pixels for p in row} - {BLACK, WHITE}, set())
        # The square's border on the outermost rows and columns.
        for i in range(200):
            for x, y in ((i, 0), (i, 199), (0, i), (199, i)):
                self.assertEqual(pixels[y][x], BLACK, (x, y))
        # The circle: black where it touches each side's middle and on its diagonals; the
        # corners outside it white but for points.
        for x, y in ((100, 1), (1, 100), (198, 100), (100, 198)):
            self.assertTrue(self.black_near(pixels, x, y), (x, y))
        for x, y in ((29, 29), (170, 29), (29, 170), (170, 170)):
            self.assertTrue(self.black_near(pixels, x, y), (x, y))
        corner = [pixels[y][x] for y in range(2, 20) for x in range(2, 20)]
        self.assertGreater(corner.count(WHITE), len(corner) * 3 // 4)
        # The points: inside the circle only they are black; at most one a point.
        inside = [pixels[y][x] for y in range(200) for x in range(200)
                  if (x - 99.5) ** 2 + (y - 99.5) ** 2 < 96 ** 2]
        self.assertTrue(500 < inside.count(BLACK) <= 999, inside.count(BLACK))
        self.shown_as_drawn()

    def picture_if_drawn(self):
        pixels = self.picture()
        return pixels if pixels[0][0][3] == 255 else None

    @staticmethod
    def black_near(pixels, x, y):
        return any(pixels[y + dy][x + dx] == BLACK for dx in (-2, -1, 0, 1, 2)
                   for dy in (-2, -1, 0, 1, 2) if 0 <= x + dx < 200 and 0 <= y + dy < 200)

    def test_result_texts(self):
        cases = [("0", "5", ("0", "4")), ("$0", "-1", ("-0", "-0")), ("5", "-3", ("-0", "-0"))]
        for radius, count, results in cases:
            with self.subTest(radius=radius, count=count):
                self.assertEqual(self.run_with(radius, count), results)
        announced = self.driver.execute_script(
            "return [...document.querySelectorAll('[aria-live] div')].map(d => d.textContent)")
        self.assertEqual(announced, [CONTROLS["Label5"]["accessible_name_prefix"] + " -0",
                                     CONTROLS["Label6"]["accessible_name_prefix"] + " -0"])
        live = self.driver.execute_script("return document.querySelector('[aria-live]')")
        self.assertEqual(live.get_attribute("tabindex"), None)

    def test_n_0_after_a_run(self):
        results = self.run_with("100", "999")
        self.type_into("Edit2", "0")
        self.click("Button1")
        self.assertEqual(self.error_text(), BOX["invalid_operation"] + ERROR_TAIL)
        self.assertEqual(self.results(), results)
        # Behind the box the picture already shows the new square and circle, and no point.
        def without_points():
            pixels = self.picture()
            inside = [pixels[y][x] for y in range(200) for x in range(200)
                      if (x - 99.5) ** 2 + (y - 99.5) ** 2 < 96 ** 2]
            return inside.count(BLACK) == 0 and pixels[0][0] == BLACK
        browser.wait_until(without_points, "the new square and circle behind the box")
        self.keys(Keys.ENTER)
        self.wait_for_the_box_to_close()
        self.assertEqual(self.results(), results)


class ErrorBox(PageTest):
    def test_the_empty_radius_box_and_ok(self):
        self.type_into("Edit2", "7")
        self.click("Button1")
        box = self.error_box()
        self.assertEqual(box.get_attribute("role"), "alertdialog")
        self.assertEqual(box.accessible_name, BOX["title"])
        self.assertTrue(self.driver.execute_script("return arguments[0].matches(':modal')", box))
        self.assertEqual(self.error_text(), invalid_integer("") + ERROR_TAIL)
        self.assertEqual(self.focused_id(), "")
        self.assertEqual(self.driver.switch_to.active_element.text, OK)
        buttons = [b.text for b in box.find_elements(By.CSS_SELECTOR, ".buttons button")]
        self.assertEqual(buttons, [OK, CANCEL])
        self.assertTrue(box.find_element(By.CSS_SELECTOR, "svg.icon").is_displayed())
        # The run made the surface before it read the radius: a black square behind the box.
        browser.wait_until(
            lambda: all(p == BLACK for row in self.picture() for p in row),
            "the black picture behind the box")
        # The window behind the box takes no click: no second run, no second box. The mouse goes
        # where the button is shown (WebKit's driver refuses to aim at an element behind a box).
        self.click_at_the_place_of("Button1")
        self.assertEqual(self.driver.execute_script(
            "return document.querySelectorAll('dialog').length"), 1)
        self.assertEqual(self.driver.switch_to.active_element.text, OK)
        self.keys(Keys.ENTER)
        self.wait_for_the_box_to_close()
        self.assertEqual(self.focused_id(), "Button1")
        self.assertEqual(self.results(), (caption_of("Label5"), caption_of("Label6")))
        self.assertEqual(self.element("Edit2").get_attribute("value"), "7")
        self.assertTrue(all(p == BLACK for row in self.picture() for p in row))
        # The window carries on.
        self.assertEqual(self.run_with("0", "2"), ("0", "4"))

    def test_tab_goes_round_the_box(self):
        self.click("Button1")
        self.error_box()
        cases = [("Tab", lambda: self.keys(Keys.TAB), [CANCEL, CLOSE, OK, CANCEL]),
                 ("Shift+Tab", self.shift_tab, [CLOSE, CANCEL, OK, CLOSE])]
        for name, key, order in cases:
            with self.subTest(key=name):
                self.driver.execute_script("document.querySelector('dialog .ok').focus()")
                stops = []
                for _ in order:
                    key()
                    stops.append(self.driver.switch_to.active_element.accessible_name)
                self.assertEqual(stops, order)
        self.assertEqual(self.driver.execute_script(
            "return document.querySelectorAll('dialog').length"), 1)

    def test_esc_cancel_and_the_close_button_end_the_program(self):
        ways = [
            ("Esc", lambda: self.keys(Keys.ESCAPE)),
            ("Cancel", lambda: self.click_in_box(".buttons .cancel")),
            ("close button", lambda: self.click_in_box(".close")),
        ]
        for name, answer in ways:
            with self.subTest(way=name):
                browser.open_page(self.driver)
                self.click("Button1")
                self.error_box()
                answer()
                self.assertEqual(self.wait_for_the_end(), ENDED)
                remaining = self.driver.execute_script(
                    "return document.querySelectorAll('#Form1, dialog, input, button, canvas')"
                    ".length")
                self.assertEqual(remaining, 0)
                self.assertEqual(self.driver.execute_script(
                    "return document.body.innerText.trim()"), ENDED)

    def click_in_box(self, selector):
        button = self.error_box().find_element(By.CSS_SELECTOR, selector)
        ActionChains(self.driver).move_to_element(button).click().perform()


class Texts(PageTest):
    def test_markup_is_shown_as_text(self):
        markup = '<img src=x onerror="document.title=1"><b>bold</b>&amp;<script>x</script>'
        self.type_into("Edit1", markup)
        self.click("Button1")
        self.assertEqual(self.error_text(),
                         invalid_integer(markup) + ERROR_TAIL)
        box = self.error_box()
        self.assertEqual(box.find_elements(By.CSS_SELECTOR, "img, b, script"), [])
        self.assertEqual(self.driver.title, CAPTION)

    def test_a_30000_character_text_is_shown_whole_within_the_viewport(self):
        # Pasted, as a person would bring that much text: the input's value set at once.
        text = "".join("0123456789 abcdefghij W"[i % 23] for i in range(30000))
        self.driver.execute_script(
            "const e = document.getElementById('Edit1'); e.value = arguments[0];"
            "e.dispatchEvent(new Event('input'))", text)
        self.click("Button1")
        self.assertEqual(self.error_text(), invalid_integer(text) + ERROR_TAIL)
        viewport = self.driver.execute_script("return [innerWidth, innerHeight]")
        for selector in ("dialog[open]", ".buttons .ok", ".buttons .cancel"):
            with self.subTest(selector=selector):
                box = self.driver.execute_script(
                    "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.right, r.bottom]", selector)
                self.assertGreaterEqual(box[0], 0)
                self.assertGreaterEqual(box[1], 0)
                self.assertLessEqual(box[2], viewport[0])
                self.assertLessEqual(box[3], viewport[1])
        self.click_ok()
        self.wait_for_the_box_to_close()
        self.assertEqual(self.results(), (caption_of("Label5"), caption_of("Label6")))

    def click_ok(self):
        ok = self.error_box().find_element(By.CSS_SELECTOR, ".buttons .ok")
        ActionChains(self.driver).move_to_element(ok).click().perform()


class GermanLanguage(PageTest):
    language = "de-DE"

    def test_results_take_the_comma(self):
        area, pi = self.run_with("100", "999")
        self.assertRegex(pi, r"^[23],\d+$")
        self.assertRegex(area, r"^\d+,\d+$")


class HighDensityScreen(PageTest):
    scale = 2

    def test_the_picture_keeps_its_size_and_its_pixels_crisp(self):
        self.assertEqual(self.driver.execute_script("return devicePixelRatio"), self.scale)
        self.run_with("100", "999")
        box, rendering = self.driver.execute_script(
            "const canvas = document.getElementById('Image1');"
            "const r = canvas.getBoundingClientRect();"
            "return [[r.width, r.height], getComputedStyle(canvas).imageRendering]")
        self.assertEqual(box, [200, 200])
        # Each raster pixel becomes 2 x 2 (3 x 3) device pixels of its own colour, none blended.
        self.assertEqual(rendering, "pixelated")
        pixels = browser.wait_until(lambda: Run.picture_if_drawn(self), "the picture")
        self.assertEqual({p for row in pixels for p in row} - {BLACK, WHITE}, set())
        self.shown_as_drawn()


class TripleDensityScreen(HighDensityScreen):
    scale = 3


class PhoneScreen(PageTest):
    """A phone 360 CSS pixels wide, narrower than the window and its margins."""
    phone_width = 360

    def test_the_whole_window_is_in_view_and_runs(self):
        frame_width, viewport = self.driver.execute_script(
            "const frame = document.getElementById('Form1').closest('.form');"
            "const r = frame.getBoundingClientRect();"
            "return [Math.ceil(2 * frame.offsetLeft + r.width),"
            " document.querySelector('meta[name=viewport]').content]")
        # The page asks to be laid out as wide as the window and its margins, shown scaled to fit.
        self.assertEqual(viewport, "width=%d, initial-scale=%s" % (
            frame_width, repr(360 / frame_width)))
        if browser.ENGINE != "webkit":
            # WebKitGTK, a desktop browser, lays out no page as a phone's browser does (WebKit on
            # iOS does): there the window stays at its own size.
            right, shown_width, shown_scale = self.driver.execute_script(
                "const frame = document.getElementById('Form1').closest('.form');"
                "return [frame.getBoundingClientRect().right, visualViewport.width,"
                " visualViewport.scale]")
            self.assertLess(shown_scale, 1)
            self.assertLessEqual(right, shown_width)
        box = self.driver.execute_script(
            "const r = document.getElementById('Form1').getBoundingClientRect();"
            "return [r.width, r.height]")
        self.assertEqual(box, [402, 326])
        area, pi = self.run_with("100", "999")
        self.assertRegex(pi, r"^[23]\.\d+$")


class Accessibility(PageTest):
    """axe-core, the checker web teams run, finds nothing to report on the page, with the error box
    closed and open."""

    def test_axe_finds_no_violation(self):
        with open(os.environ["MC_AXE"], encoding="utf-8") as source:
            axe = source.read()
        cases = [("closed", lambda: None),
                 ("open", lambda: (self.click("Button1"), self.error_box()))]
        for state, make in cases:
            with self.subTest(box=state):
                make()
                # Injected as the test's own script, which the page's policy does not govern.
                self.driver.execute_script(axe + "\n;window.axe = axe;")
                violations = self.driver.execute_async_script(
                    "const done = arguments[0];"
                    "axe.run(document).then(result => done(result.violations.map(v =>"
                    " [v.id, v.impact, v.nodes.map(n => n.target.join(' '))])),"
                    " error => done([['axe failed', String(error), []]]))")
                self.assertEqual(violations, [])


class EnglishLanguage(PageTest):
    def test_results_take_the_point(self):
        area, pi = self.run_with("100", "999")
        self.assertRegex(pi, r"^[23]\.\d+$")
        self.assertRegex(area, r"^\d+\.\d+$")


if __name__ == "__main__":
    unittest.main()
