"""The browsers the page's tests drive, each from Debian's packages: headless Chromium through
chromium-driver, headless Firefox ESR through its own remote protocol (firefox_driver.py) and
WebKitGTK's MiniBrowser through WebKitWebDriver on an X server of its own (webkit_driver.py). A
browser per test class, the page opened from disk afresh for each test, and waits that poll
against a deadline (a loaded machine makes everything slower, never wrong).

MC_ENGINE chooses the engine: chromium (the default), firefox or webkit."""

import os
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

# Generous: the deadline only matters when something is broken.
DEADLINE_SECONDS = 60

ENGINE = os.environ.get("MC_ENGINE", "chromium")


def page_url():
    return "file://" + os.path.abspath(os.environ["MC_PAGE"])


def start_browser(language="en-US", scale=1, phone_width=None):
    """The engine's browser showing pages in that language on a screen of that device pixel ratio,
    or, given a phone_width, a screen that many CSS pixels wide, as a phone's."""
    if ENGINE == "firefox":
        import firefox_driver
        driver = firefox_driver.start(language, scale, phone_width)
    elif ENGINE == "webkit":
        import webkit_driver
        driver = webkit_driver.start(language, scale, phone_width)
    elif ENGINE == "chromium":
        driver = start_chromium(language, scale, phone_width)
    else:
        raise ValueError("MC_ENGINE is chromium, firefox or webkit, not " + ENGINE)
    driver.set_script_timeout(DEADLINE_SECONDS)
    driver.set_page_load_timeout(DEADLINE_SECONDS)
    return driver


def start_chromium(language="en-US", scale=1, phone_width=None):
    """A headless Chromium showing pages in that language on a screen of that device pixel ratio,
    or, given a phone_width, on a phone's touch screen that many CSS pixels wide, with a profile of
    its own. Its sandbox cannot run as root, nor where the system gives it no namespaces (a
    chroot): then it runs without, which for a page of the program's own, from disk, risks
    nothing."""
    try:
        return chromium(language, scale, phone_width, sandbox=os.geteuid() != 0)
    except WebDriverException:
        if os.geteuid() == 0:
            raise
        return chromium(language, scale, phone_width, sandbox=False)


def chromium(language, scale, phone_width, sandbox):
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("MC_CHROMIUM", "/usr/bin/chromium")
    profile = tempfile.mkdtemp(prefix="mc-chromium-")
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-extensions", "--disable-background-networking",
                     "--window-size=1024,768", "--lang=" + language,
                     "--force-device-scale-factor=%g" % scale,
                     "--user-data-dir=" + profile]:
        options.add_argument(argument)
    if not sandbox:
        options.add_argument("--no-sandbox")
    if phone_width is not None:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": phone_width, "height": 780, "pixelRatio": 3, "touch": True, "mobile": True}})
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(os.environ.get("MC_CHROMEDRIVER", "/usr/bin/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def page_errors(driver):
    """The errors the browser reported for the page since it was opened: scripts that failed and
    whatever the page's security policy refused, as the engine words them."""
    if ENGINE == "chromium":
        return [entry["message"] for entry in driver.get_log("browser")
                if entry["level"] == "SEVERE"]
    return driver.page_errors()


def wait_until(condition, what, deadline=DEADLINE_SECONDS):
    """Polls condition() until it gives a true value, which it returns; fails naming what was
    awaited once the deadline has passed."""
    end = time.monotonic() + deadline
    last = None
    while True:
        last = condition()
        if last:
            return last
        if time.monotonic() > end:
            raise AssertionError("waited %d s in vain for %s" % (deadline, what))
        time.sleep(0.02)


def open_page(driver):
    """Opens the page and waits until the program has put the focus in its first edit box."""
    driver.get(page_url())
    wait_until(lambda: driver.execute_script(
        "return document.activeElement !== null && document.activeElement.id === 'Edit1'"),
        "the window, with the focus in Edit1")
    if hasattr(driver, "page_opened"):
        driver.page_opened()
