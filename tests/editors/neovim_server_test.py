"""The Neovim automation server against a hostile listener at the address it is given
(CAPRELLO_NVIM_SERVER, NVIM, NVIM_LISTEN_ADDRESS): a fake Neovim, on a socket's path or on
TCP, speaking just enough msgpack-rpc to take the request and send requests of its own back.
Nothing the listener asks for is done; a socket or listener of another user gets no text."""

import os
import shutil
import socket
import struct
import subprocess
import sys
import threading
import unittest

from editor_support import EDITORS_DIR, EditorTest
from xsession import require_tool

SERVER = os.path.join(EDITORS_DIR, "automation", "neovim", "FrontPage.Editor.4.0")
NOBODY = 65534


def pack(value):
    """value in msgpack: None, int, str, list."""
    if value is None:
        return b"\xc0"
    if isinstance(value, int):
        return bytes([value]) if 0 <= value < 128 else b"\xd3" + struct.pack(">q", value)
    if isinstance(value, str):
        data = value.encode()
        return b"\xdb" + struct.pack(">I", len(data)) + data
    return b"\xdd" + struct.pack(">I", len(value)) + b"".join(pack(item) for item in value)


def unpack(data, i=0):
    """The msgpack value at data[i:] and where it ends; IndexError when it is cut off."""
    def take(n):
        if i + n > len(data):
            raise IndexError("cut off")
        return data[i:i + n]
    byte = take(1)[0]
    i += 1
    sized = {0xc4: (1, bytes), 0xc5: (2, bytes), 0xc6: (4, bytes), 0xd9: (1, str), 0xda: (2, str),
             0xdb: (4, str), 0xdc: (2, list), 0xdd: (4, list), 0xde: (2, dict), 0xdf: (4, dict)}
    numbers = {0xcc: ">B", 0xcd: ">H", 0xce: ">I", 0xcf: ">Q", 0xd0: ">b", 0xd1: ">h", 0xd2: ">i", 0xd3: ">q"}
    if byte < 0x80 or byte >= 0xe0:
        return (byte if byte < 0x80 else byte - 0x100), i
    if byte in (0xc0, 0xc2, 0xc3):
        return {0xc0: None, 0xc2: False, 0xc3: True}[byte], i
    if byte in numbers:
        size = struct.calcsize(numbers[byte])
        return struct.unpack(numbers[byte], take(size))[0], i + size
    if byte in sized:
        width, kind = sized[byte]
        n = int.from_bytes(take(width), "big")
        i += width
    elif byte >= 0xa0:
        n, kind = byte & 0x1f, str
    elif byte >= 0x90:
        n, kind = byte & 0x0f, list
    else:
        n, kind = byte & 0x0f, dict
    if kind in (bytes, str):
        raw = take(n)
        return (raw.decode() if kind is str else raw), i + n
    items = []
    for _ in range(n * (2 if kind is dict else 1)):
        item, i = unpack(data, i)
        items.append(item)
    return (dict(zip(items[::2], items[1::2])) if kind is dict else items), i


class FakeNeovim:
    """Listens on a socket's path or on 127.0.0.1; to each connection it answers the first
    request with a request and a notification of its own, each asking for a file to be
    written, then waits for a while for the other end to carry them out (the other end's
    answer to its request, or the file), and answers the request with 1."""

    def __init__(self, path=None, marks=()):
        self.marks = marks
        self.requests = []
        if path:
            self.listener = socket.socket(socket.AF_UNIX)
            self.listener.bind(path)
            self.address = path
        else:
            self.listener = socket.socket()
            self.listener.bind(("127.0.0.1", 0))
            self.address = "127.0.0.1:%d" % self.listener.getsockname()[1]
        self.listener.listen()
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            with connection:
                self.answer(connection)

    def messages(self, connection, data=b""):
        """The messages the other end sends, one at a time, until it closes or goes quiet."""
        connection.settimeout(3.0)
        while True:
            try:
                message, end = unpack(data)
                data = data[end:]
                yield message
                continue
            except IndexError:
                pass
            try:
                chunk = connection.recv(65536)
            except socket.timeout:
                return
            if not chunk:
                return
            data += chunk

    def answer(self, connection):
        incoming = self.messages(connection)
        request = next(incoming, None)
        if request is None:
            return
        self.requests.append(request)
        request_mark, notification_mark = self.marks
        connection.sendall(pack([0, 99, "nvim_command", [f"call writefile([], '{request_mark}')"]]) +
                           pack([2, "nvim_command", [f"call writefile([], '{notification_mark}')"]]))
        for message in incoming:
            if message[:2] == [1, 99] or os.path.exists(request_mark):
                break
        connection.sendall(pack([1, request[1], None, 1]))

    def close(self):
        self.listener.close()


class NeovimServerTest(EditorTest):
    def setUp(self):
        super().setUp()
        require_tool("nvim")

    def call(self, variable, address, text=b"<b>x</b>\n<i>y</i>"):
        env = dict(self.env)
        env[variable] = address
        return subprocess.run([SERVER, "vtiInsertHTML"], input=text, env=env, cwd=self.home,
                              capture_output=True, timeout=60)

    def fake(self, path=None):
        marks = (self.path("done-on-request"), self.path("done-on-notification"))
        fake = FakeNeovim(path, marks)
        self.addCleanup(fake.close)
        return fake

    def test_requests_from_the_listener_are_never_carried_out(self):
        cases = [
            ("CAPRELLO_NVIM_SERVER", "socket"),
            ("NVIM", "tcp"),
            ("NVIM_LISTEN_ADDRESS", "socket"),
        ]
        for variable, kind in cases:
            with self.subTest(variable=variable, kind=kind):
                fake = self.fake(self.path("nvim.sock") if kind == "socket" else None)
                done = self.call(variable, fake.address)
                self.assertEqual((done.returncode, done.stdout), (0, b"1\n"), done.stderr)
                self.assertEqual(fake.requests, [[0, 1, "nvim_call_function", ["caprello#put", [["<b>x</b>", "<i>y</i>"]]]]])
                self.assertEqual([name for name in os.listdir(self.home) if name.startswith("done-on")], [])
                fake.close()
                if kind == "socket":
                    os.remove(fake.address)

    def test_a_socket_another_user_could_have_made_or_swapped_gets_no_text(self):
        self.assertEqual(os.geteuid(), 0, "making a socket of another user's needs root")
        shared = self.path("shared")
        os.mkdir(shared)
        cases = [
            ("the socket is another user's", self.path("theirs.sock"), self.path("theirs.sock"),
             "the socket belongs to another user"),
            ("its folder is another user's", os.path.join(shared, "ours.sock"), shared,
             "another user can replace the socket in its folder"),
        ]
        for name, path, chowned, reason in cases:
            with self.subTest(name):
                fake = self.fake(path)
                os.chown(chowned, NOBODY, NOBODY)
                done = self.call("CAPRELLO_NVIM_SERVER", path)
                self.assertEqual((done.returncode, done.stdout), (1, b""))
                self.assertEqual(done.stderr.decode(), f"Neovim at {path}: refused: {reason}\n")
                self.assertEqual(fake.requests, [])

    def test_a_tcp_port_another_user_listens_on_gets_no_text(self):
        self.assertEqual(os.geteuid(), 0, "listening as another user needs root")
        listener = subprocess.Popen(
            [sys.executable, "-c", "import socket\ns = socket.socket()\ns.bind(('127.0.0.1', 0))\ns.listen()\n"
             "print(s.getsockname()[1], flush=True)\ns.accept()\nprint('connected', flush=True)\n"],
            user=NOBODY, stdout=subprocess.PIPE, text=True)
        self.addCleanup(listener.stdout.close)
        self.addCleanup(listener.wait)
        self.addCleanup(listener.kill)
        port = listener.stdout.readline().strip()
        for address in (f"127.0.0.1:{port}", f"localhost:{port}"):
            with self.subTest(address):
                done = self.call("CAPRELLO_NVIM_SERVER", address)
                self.assertEqual((done.returncode, done.stdout), (1, b""))
                self.assertEqual(done.stderr.decode(),
                                 f"Neovim at {address}: refused: nothing of this user's listens there\n")
        listener.kill()
        self.assertEqual(listener.stdout.read(), "", "the listener was never connected to")

    def test_a_tcp_address_off_this_machine_gets_no_text(self):
        done = self.call("CAPRELLO_NVIM_SERVER", "192.0.2.1:6666")
        self.assertEqual((done.returncode, done.stdout), (1, b""))
        self.assertEqual(done.stderr.decode(),
                         "Neovim at 192.0.2.1:6666: not on this machine's loopback, so not known to be this user's\n")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
