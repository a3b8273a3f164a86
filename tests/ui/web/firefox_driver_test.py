"""The Firefox driver's connection against a Marionette server of the test's own, which answers as
told, or not at all: an answer that never comes fails its command within the bound, naming the
command, rather than blocking for ever; Firefox's errors reach the test as Selenium's exceptions.

python3 firefox_driver_test.py [TestClass ...]"""

import json
import socket
import subprocess
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import (JavascriptException, NoSuchElementException,
                                        TimeoutException, WebDriverException)
from selenium.webdriver.remote.webdriver import WebDriver

import firefox_driver

GREETING = {"applicationType": "gecko", "marionetteProtocol": 3}
SESSION = {"sessionId": "fake", "capabilities": {
    "browserName": "firefox", "timeouts": {"implicit": 0, "pageLoad": 300000, "script": 30000}}}
# Seconds past which a test's wait counts as blocked: far beyond the bounds the tests set.
BLOCKED_SECONDS = 30


# What answer() gives for the fake to close the connection instead of answering.
CLOSE = "close"


class FakeMarionette:
    """Listens on a free local port, greets the one connection as Firefox does and answers each
    command with answer(name, parameters): [error, result], None for no answer at all, or CLOSE.
    The commands named in misdirected are answered as if they were the command before."""

    def __init__(self, answer, misdirected=()):
        self.answer = answer
        self.misdirected = misdirected
        self.commands = []
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        connection, _ = self.listener.accept()
        with connection, connection.makefile("rb") as stream:
            self.write(connection, GREETING)
            while True:
                length = b""
                while not length.endswith(b":"):
                    byte = stream.read(1)
                    if not byte:
                        return
                    length += byte
                _, message_id, name, parameters = json.loads(stream.read(int(length[:-1])))
                self.commands.append(name)
                if name == "WebDriver:NewSession":
                    reply = [None, SESSION]
                else:
                    reply = self.answer(name, parameters)
                if reply == CLOSE:
                    return
                if name in self.misdirected:
                    message_id -= 1
                if reply is not None:
                    self.write(connection, [1, message_id] + reply)

    @staticmethod
    def write(connection, message):
        data = json.dumps(message).encode()
        connection.sendall(b"%d:%s" % (len(data), data))

    def close(self):
        self.listener.close()


def value(result):
    return [None, {"value": result}]


class DriverTest(unittest.TestCase):
    def connect(self, answer, misdirected=()):
        server = FakeMarionette(answer, misdirected)
        self.addCleanup(server.close)
        connection = firefox_driver.Marionette(server.port)
        self.addCleanup(connection.close)
        driver = WebDriver(command_executor=connection, options=webdriver.FirefoxOptions())
        return server, connection, driver

    def setUp(self):
        margin = firefox_driver.ANSWER_MARGIN_SECONDS
        firefox_driver.ANSWER_MARGIN_SECONDS = 0.5
        self.addCleanup(setattr, firefox_driver, "ANSWER_MARGIN_SECONDS", margin)


class LostAnswer(DriverTest):
    def test_a_lost_answer_fails_its_command_and_the_connection(self):
        def answer(name, parameters):
            return None if name == "WebDriver:GetTitle" else value(None)
        server, connection, driver = self.connect(answer)
        start = time.monotonic()
        with self.assertRaises(TimeoutError) as raised:
            driver.title
        self.assertLess(time.monotonic() - start, BLOCKED_SECONDS)
        self.assertIn("WebDriver:GetTitle", str(raised.exception))
        # Its answer, should it still come, would be taken for the next command's.
        with self.assertRaises(ConnectionError) as raised:
            driver.get("about:blank")
        self.assertIn("WebDriver:GetTitle", str(raised.exception))
        self.assertNotIn("WebDriver:Navigate", server.commands)

    def test_the_script_timeout_set_bounds_the_wait_for_a_script(self):
        def answer(name, parameters):
            return value(None) if name == "WebDriver:SetTimeouts" else None
        _, _, driver = self.connect(answer)
        driver.set_script_timeout(1)
        start = time.monotonic()
        with self.assertRaises(TimeoutError) as raised:
            driver.execute_async_script("arguments[0](1)")
        self.assertGreaterEqual(time.monotonic() - start, 1)
        self.assertLess(time.monotonic() - start, BLOCKED_SECONDS)
        self.assertIn("WebDriver:ExecuteAsyncScript", str(raised.exception))
        self.assertIn("1.5 s", str(raised.exception))

    def test_an_answer_to_another_command_fails_at_once(self):
        _, _, driver = self.connect(lambda name, parameters: value(None),
                                    misdirected={"WebDriver:Navigate"})
        with self.assertRaises(ConnectionError) as raised:
            driver.get("about:blank")
        self.assertIn("WebDriver:Navigate", str(raised.exception))

    def test_a_closed_connection_fails_naming_the_awaited_answer(self):
        _, _, driver = self.connect(lambda name, parameters: CLOSE)
        with self.assertRaises(ConnectionError) as raised:
            driver.get("about:blank")
        self.assertIn("WebDriver:Navigate", str(raised.exception))

    def test_quit_after_a_lost_answer_ends_firefox_without_asking_it(self):
        server = FakeMarionette(lambda name, parameters: None)
        self.addCleanup(server.close)
        process = subprocess.Popen(["sleep", "600"])
        self.addCleanup(process.kill)
        driver = firefox_driver.Firefox(process, tempfile.mkdtemp(prefix="mc-firefox-test-"),
                                        firefox_driver.Marionette(server.port))
        with self.assertRaises(TimeoutError):
            driver.title
        start = time.monotonic()
        driver.quit()
        self.assertLess(time.monotonic() - start, BLOCKED_SECONDS)
        self.assertIsNotNone(process.poll())
        self.assertNotIn("Marionette:Quit", server.commands)


class FirefoxErrors(DriverTest):
    def test_each_error_is_raised_as_selenium_s_exception(self):
        cases = [
            ("script timeout", "Timed out after 1000 ms", TimeoutException),
            ("javascript error", "ReferenceError: awaiting is not defined", JavascriptException),
            ("no such element", "Unable to locate element: #Edit9", NoSuchElementException),
            ("unknown error", "something else", WebDriverException),
        ]
        for error, message, exception in cases:
            with self.subTest(error=error):
                def answer(name, parameters):
                    if name != "WebDriver:ExecuteScript":
                        return value(None)
                    return [{"error": error, "message": message, "stacktrace": "at line 1"},
                            None]
                _, _, driver = self.connect(answer)
                with self.assertRaises(exception) as raised:
                    driver.execute_script("return 1")
                self.assertIn(message, str(raised.exception))
                # An error answer leaves the connection as good as before.
                self.assertIsNone(driver.get("about:blank"))


if __name__ == "__main__":
    unittest.main()
