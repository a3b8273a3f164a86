"""Headless Firefox ESR for the page's tests, driven through Selenium's WebDriver commands with no
driver program: Debian packages no geckodriver, so the commands the tests use go straight to
Firefox's own remote protocol (Marionette: JSON messages, each prefixed by its length, on a local
TCP port that Firefox writes into its profile), which is what geckodriver would have sent."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.remote.webdriver import WebDriver

FIREFOX = os.environ.get("MC_FIREFOX", "/usr/bin/firefox-esr")
START_SECONDS = 60

# Selenium's command names (stable across its releases) and Firefox's for the same command.
COMMANDS = {
    "newSession": "WebDriver:NewSession",
    "get": "WebDriver:Navigate",
    "getTitle": "WebDriver:GetTitle",
    "w3cExecuteScript": "WebDriver:ExecuteScript",
    "w3cExecuteScriptAsync": "WebDriver:ExecuteAsyncScript",
    "actions": "WebDriver:PerformActions",
    "clearActionState": "WebDriver:ReleaseActions",
    "findElement": "WebDriver:FindElement",
    "findElements": "WebDriver:FindElements",
    "findChildElement": "WebDriver:FindElement",
    "findChildElements": "WebDriver:FindElements",
    "getElementText": "WebDriver:GetElementText",
    "getElementAriaLabel": "WebDriver:GetComputedLabel",
    "getElementAriaRole": "WebDriver:GetComputedRole",
    "getElementRect": "WebDriver:GetElementRect",
    "getElementProperty": "WebDriver:GetElementProperty",
    "getElementAttribute": "WebDriver:GetElementAttribute",
    "w3cGetActiveElement": "WebDriver:GetActiveElement",
    "setTimeouts": "WebDriver:SetTimeouts",
    "getWindowRect": "WebDriver:GetWindowRect",
    "setWindowRect": "WebDriver:SetWindowRect",
    "screenshot": "WebDriver:TakeScreenshot",
    "elementScreenshot": "WebDriver:TakeScreenshot",
}

# The errors of the page shown now, from Firefox's console: what its scripts threw and what its
# security policy refused (Firefox words some of those as warnings).
PAGE_ERRORS = """
    const page = gBrowser.selectedBrowser.innerWindowID;
    return Services.console.getMessageArray()
        .filter(m => m instanceof Ci.nsIScriptError && m.innerWindowID === page
                && (!(m.flags & Ci.nsIScriptError.warningFlag) || m.category.includes("CSP")))
        .map(m => m.category + ": " + m.errorMessage);
"""


class Marionette:
    """Carries Selenium's commands to Firefox and its answers back, in the form Selenium's own
    HTTP connection would give them."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=START_SECONDS * 5)
        self.stream = self.socket.makefile("rb")
        self.message_id = 0
        self.receive()  # Firefox's greeting: its name and the protocol's version

    def send(self, name, parameters):
        self.message_id += 1
        data = json.dumps([0, self.message_id, name, parameters]).encode()
        self.socket.sendall(b"%d:%s" % (len(data), data))
        while True:
            _, message_id, error, result = self.receive()
            if message_id == self.message_id:
                return error, result

    def receive(self):
        length = b""
        while not length.endswith(b":"):
            byte = self.stream.read(1)
            if not byte:
                raise ConnectionError("Firefox closed its remote protocol")
            length += byte
        return json.loads(self.stream.read(int(length[:-1])))

    def execute(self, command, params):
        params = dict(params or {})
        params.pop("sessionId", None)
        if command == "newSession":
            params = {"capabilities": {"alwaysMatch": {"pageLoadStrategy": "normal"}}}
        if command in ("findChildElement", "findChildElements"):
            params["element"] = params.pop("id")
        if command == "quit":
            error, result = self.send("Marionette:Quit", {"flags": ["eForceQuit"]})
            return {"value": None}
        if command not in COMMANDS:
            raise NotImplementedError("no Firefox command for Selenium's " + command)
        error, result = self.send(COMMANDS[command], params)
        if error is not None:
            return {"value": error}
        if command == "newSession":
            return {"value": result}
        return {"value": result.get("value") if isinstance(result, dict) else result}

    def close(self):
        self.stream.close()
        self.socket.close()


class Firefox(WebDriver):
    def __init__(self, process, profile, connection):
        self.process = process
        self.profile = profile
        # The options are Selenium's to send; Marionette starts the session with its own.
        super().__init__(command_executor=connection, options=webdriver.FirefoxOptions())

    def page_errors(self):
        """What Firefox's console holds for the page shown now."""
        connection = self.command_executor
        connection.send("Marionette:SetContext", {"value": "chrome"})
        try:
            error, result = connection.send("WebDriver:ExecuteScript",
                                            {"script": PAGE_ERRORS, "args": []})
        finally:
            connection.send("Marionette:SetContext", {"value": "content"})
        if error is not None:
            raise AssertionError("Firefox's console: %s" % error["message"])
        return result["value"]

    def quit(self):
        try:
            super().quit()
            self.process.wait(timeout=START_SECONDS)
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


def port_written(port_file):
    try:
        with open(port_file) as port:
            return port.read().strip() != ""
    except FileNotFoundError:
        return False


def start(language, scale, phone_width):
    """A headless Firefox with a profile of its own showing pages in that language on a screen of
    that device pixel ratio; given a phone_width, a window that many CSS pixels wide that takes the
    page's viewport as a phone's browser does."""
    profile = tempfile.mkdtemp(prefix="mc-firefox-")
    preferences = {
        "marionette.port": 0,  # any free port, written to MarionetteActivePort
        "intl.accept_languages": language,
        "intl.locale.requested": language,
        "layout.css.devPixelsPerPx": "%g" % scale,
        # Nothing from the network, nothing but the page.
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.aboutwelcome.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False,
        "browser.safebrowsing.update.enabled": False,
        "extensions.update.enabled": False,
        "browser.newtabpage.enabled": False,
    }
    width, height = 1024, 768
    if phone_width is not None:
        preferences.update({"dom.meta-viewport.enabled": True, "apz.allow_zooming": True,
                            "dom.w3c_touch_events.enabled": 1})
        width, height = phone_width, 780
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
        for name, value in preferences.items():
            prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    # System access: the console's messages are read in the browser's own context. The headless
    # screen's size is in device pixels.
    process = subprocess.Popen(
        [FIREFOX, "--headless", "--marionette", "-remote-allow-system-access", "--no-remote",
         "-profile", profile, "about:blank"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1", MOZ_HEADLESS_WIDTH=str(width * scale),
                 MOZ_HEADLESS_HEIGHT=str(height * scale)))
    port_file = os.path.join(profile, "MarionetteActivePort")
    end = time.monotonic() + START_SECONDS
    while not port_written(port_file):
        if process.poll() is not None or time.monotonic() > end:
            process.kill()
            process.wait()
            shutil.rmtree(profile, ignore_errors=True)
            raise RuntimeError("Firefox did not open its remote protocol")
        time.sleep(0.05)
    try:
        with open(port_file) as port:
            connection = Marionette(int(port.read()))
        return Firefox(process, profile, connection)
    except BaseException:
        # A browser whose session did not start would outlive the test.
        process.kill()
        process.wait()
        shutil.rmtree(profile, ignore_errors=True)
        raise
