"""Headless Firefox ESR for the page's tests, driven through Selenium's WebDriver commands with no
driver program: Debian packages no geckodriver, so the commands the tests use go straight to
Firefox's own remote protocol (Marionette: JSON messages, each prefixed by its length, on a local
TCP port that Firefox writes into its profile), which is what geckodriver would have sent.

Every answer is awaited for a bounded time: what Firefox itself may take for the command (its
script, page load or implicit timeout) and a margin. An answer that does not come fails the command
at once with what was awaited, and the connection with it: a late answer would otherwise be taken
for the next command's. MC_MARIONETTE_LOG names a file that gets every message both ways."""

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
# Seconds an answer may take beyond what Firefox allows the command itself: a loaded machine makes
# everything slower, and Firefox's own timeout error should come first.
ANSWER_MARGIN_SECONDS = 120
# Which of the session's timeouts bounds a command in Firefox; the rest have none of their own.
COMMAND_TIMEOUTS = {
    "WebDriver:ExecuteScript": "script",
    "WebDriver:ExecuteAsyncScript": "script",
    "WebDriver:Navigate": "pageLoad",
    "WebDriver:FindElement": "implicit",
    "WebDriver:FindElements": "implicit",
}
# Where a session's timeouts stand (ms) until Firefox says: the WebDriver defaults.
DEFAULT_TIMEOUTS = {"script": 30000, "pageLoad": 300000, "implicit": 0}
# A command whose timeout is null (no limit in Firefox) is still awaited no longer than this.
UNLIMITED_COMMAND_SECONDS = 3600
# At most this many characters of a message in the log (screenshots are long).
LOGGED_CHARACTERS = 2000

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
    HTTP connection would give them: an error as a status and value, which Selenium raises as its
    exception for that error."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=START_SECONDS)
        self.stream = self.socket.makefile("rb")
        self.message_id = 0
        self.timeouts = dict(DEFAULT_TIMEOUTS)
        # Why the connection can no longer be trusted, once an answer has failed to come.
        self.broken = None
        log = os.environ.get("MC_MARIONETTE_LOG")
        self.log = open(log, "a", encoding="utf-8") if log else None
        # Firefox's greeting: its name and the protocol's version.
        self.receive("the greeting", START_SECONDS)

    def send(self, name, parameters):
        """Firefox's error (None if none) and result for the command, once its answer has come."""
        if self.broken is not None:
            raise ConnectionError("no command to Firefox after %s (%s not sent)" %
                                  (self.broken, name))
        self.message_id += 1
        message = [0, self.message_id, name, parameters]
        self.write_log("->", message)
        data = json.dumps(message).encode()
        self.socket.settimeout(START_SECONDS)
        self.socket.sendall(b"%d:%s" % (len(data), data))
        what = "the answer to %s (command %d)" % (name, self.message_id)
        kind, message_id, error, result = self.receive(what, self.answer_seconds(name))
        if kind != 1 or message_id != self.message_id:
            self.broken = "a message of kind %r for command %r while awaiting %s" % (
                kind, message_id, what)
            raise ConnectionError("Firefox sent " + self.broken)
        return error, result

    def answer_seconds(self, name):
        """How long the answer to that command is awaited."""
        which = COMMAND_TIMEOUTS.get(name)
        if which is None:
            return ANSWER_MARGIN_SECONDS
        if self.timeouts.get(which) is None:
            return UNLIMITED_COMMAND_SECONDS
        return self.timeouts[which] / 1000 + ANSWER_MARGIN_SECONDS

    def receive(self, what, seconds):
        """The next message, read within that many seconds; past them the connection is given
        up."""
        deadline = time.monotonic() + seconds
        try:
            length = self.read_until_colon(deadline)
            message = json.loads(self.read(int(length), deadline))
        except TimeoutError:
            self.broken = "waiting in vain for " + what
            raise TimeoutError("waited %g s in vain for %s from Firefox; the connection is "
                               "given up" % (seconds, what)) from None
        except (OSError, ValueError) as error:
            self.broken = "a failed read (%s) of %s" % (error, what)
            raise ConnectionError("Firefox's remote protocol failed while awaiting %s: %s" %
                                  (what, error)) from error
        self.write_log("<-", message)
        return message

    def read_until_colon(self, deadline):
        length = b""
        while not length.endswith(b":"):
            length += self.read(1, deadline)
            if len(length) > 20:
                raise ValueError("no message length but %r" % length)
        return length[:-1]

    def read(self, count, deadline):
        """count bytes from the stream, or TimeoutError once the deadline has passed."""
        data = b""
        while len(data) < count:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError()
            self.socket.settimeout(remaining)
            # read1: at most one read from the socket, so that the timeout just set bounds it.
            chunk = self.stream.read1(count - len(data))
            if not chunk:
                raise ConnectionError("Firefox closed its remote protocol")
            data += chunk
        return data

    def write_log(self, direction, message):
        if self.log is not None:
            text = json.dumps(message)
            if len(text) > LOGGED_CHARACTERS:
                text = text[:LOGGED_CHARACTERS] + "... (%d characters)" % len(text)
            self.log.write("%.3f %s %s\n" % (time.time(), direction, text))
            self.log.flush()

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
            return {"status": error.get("error", "unknown error"), "value": error}
        if command == "newSession":
            self.timeouts.update(result.get("capabilities", {}).get("timeouts", {}))
            return {"value": result}
        if command == "setTimeouts":
            self.timeouts.update(params)
        return {"value": result.get("value") if isinstance(result, dict) else result}

    def close(self):
        self.stream.close()
        self.socket.close()
        if self.log is not None:
            self.log.close()
            self.log = None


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
            # After a lost answer Firefox is not asked: it is ended below.
            if self.command_executor.broken is None:
                super().quit()
                self.process.wait(timeout=START_SECONDS)
        finally:
            self.command_executor.close()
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
