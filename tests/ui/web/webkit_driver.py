"""WebKitGTK's MiniBrowser for the page's tests, driven by Debian's WebKitWebDriver through
Selenium, on an X server of its own (Xvfb). WebKitGTK takes its language from the locale of its environment,
built for it into a folder of its own (LOCPATH), and its device pixel ratio from GDK_SCALE."""

import glob
import os
import shutil
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options

WEBDRIVER = os.environ.get("MC_WEBKITWEBDRIVER", "/usr/bin/WebKitWebDriver")
START_SECONDS = 60

# WebKitWebDriver keeps no console log: the page's errors are gathered in the page from the moment
# it is open (page_opened), with the reports of its security policy that came before, which the
# browser keeps for a ReportingObserver that asks for them.
GATHER_ERRORS = """
    if (window.mc_page_errors === undefined) {
        window.mc_page_errors = [];
        addEventListener('error', e => mc_page_errors.push('error: ' + e.message));
        addEventListener('unhandledrejection', e => mc_page_errors.push('rejection: ' + e.reason));
        addEventListener('securitypolicyviolation',
                         e => mc_page_errors.push('refused: ' + e.violatedDirective));
        if (typeof ReportingObserver === 'function')
            new ReportingObserver(reports => {
                for (const report of reports)
                    if (report.type === 'csp-violation')
                        mc_page_errors.push('refused: ' + report.body.effectiveDirective);
            }, {buffered: true}).observe();
    }
"""


def minibrowser():
    """WebKitGTK's MiniBrowser (its 4.1 API's on Debian 12 and 13; the 6.0 API's where that alone
    is installed)."""
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")
                   + glob.glob("/usr/lib/*/webkitgtk-6.0/MiniBrowser"))
    if not found:
        raise RuntimeError("no MiniBrowser of WebKitGTK")
    return os.environ.get("MC_MINIBROWSER", found[0])


class WebKit(webdriver.Remote):
    def __init__(self, url, options, processes, folders):
        self.processes = processes
        self.folders = folders
        super().__init__(command_executor=url, options=options)

    def page_opened(self):
        self.execute_script(GATHER_ERRORS)

    def page_errors(self):
        return self.execute_script("return window.mc_page_errors || ['the page was not watched']")

    def quit(self):
        try:
            super().quit()
        finally:
            for process in self.processes:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            for folder in self.folders:
                shutil.rmtree(folder, ignore_errors=True)


def start_x_server(width, height):
    """Xvfb with a screen of that many pixels on a display of its own choosing; the process and
    the display's name."""
    read, write = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
         "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        number = display.readline().strip()
    if not number:
        process.kill()
        raise RuntimeError("Xvfb did not start")
    return process, ":" + number


def locale_for(language, folder):
    """A locale of that language (de-DE: de_DE.UTF-8) built into folder, for LOCPATH."""
    name = language.replace("-", "_")
    subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(folder, name + ".UTF-8")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return name


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start(language, scale, phone_width):
    """MiniBrowser showing pages in that language at that device pixel ratio; given a phone_width,
    in a window that many CSS pixels wide."""
    locales = tempfile.mkdtemp(prefix="mc-webkit-locale-")
    name = locale_for(language, locales)
    width, height = (1280, 1024) if phone_width is None else (phone_width, 780)
    x_server, display = start_x_server(width * scale, height * scale)
    port = free_port()
    environment = dict(os.environ, DISPLAY=display, LOCPATH=locales, LANG=name + ".UTF-8",
                       LANGUAGE=name, LC_ALL=name + ".UTF-8", GDK_SCALE="%d" % scale,
                       GDK_BACKEND="x11")
    environment.pop("WAYLAND_DISPLAY", None)
    driver_process = subprocess.Popen([WEBDRIVER, "--port=%d" % port], env=environment,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    processes = [driver_process, x_server]
    url = "http://127.0.0.1:%d" % port
    end = time.monotonic() + START_SECONDS
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            if driver_process.poll() is not None or time.monotonic() > end:
                for process in processes:
                    process.kill()
                raise RuntimeError("WebKitWebDriver did not start")
            time.sleep(0.05)
    options = Options()
    options.binary_location = minibrowser()
    options.add_argument("--automation")
    try:
        driver = WebKit(url, options, processes, [locales])
    except BaseException:
        # A driver and an X server whose session did not start would outlive the test.
        for process in processes:
            process.kill()
            process.wait()
        shutil.rmtree(locales, ignore_errors=True)
        raise
    driver.set_window_size(*((1024, 768) if phone_width is None else (phone_width, 780)))
    return driver
