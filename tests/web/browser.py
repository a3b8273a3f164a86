"""Headless Chromium driven through chromium-driver, for the page's tests: a browser per test
class, the page opened from disk afresh for each test, and waits that poll against a deadline (a
loaded machine makes everything slower, never wrong)."""

import os
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

# Generous: the deadline only matters when something is broken.
DEADLINE_SECONDS = 60


def page_url():
    return "file://" + os.path.abspath(os.environ["MC_PAGE"])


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
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_script_timeout(DEADLINE_SECONDS)
    driver.set_page_load_timeout(DEADLINE_SECONDS)
    return driver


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
