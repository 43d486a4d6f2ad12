#!/usr/bin/env python3
"""A loopback listener that takes each upload whole and then answers as a bad server or a bad
network would. Prints "listening on http://127.0.0.1:PORT/" and, for each request it read,
"request N" (flushed), so the caller can count them.

modes: silent (never answers), trickling (200, then one byte of its body every second),
huge (200 and a body of 1.5 GB, as fast as it is read), resetting (drops the connection with
a reset), refusing (status 0 with --reason, as the park server gives; 503 for busy, 400 for
bad-request, 200 otherwise)."""
import json, socket, struct, sys, threading, time

mode = sys.argv[1]
reason = sys.argv[sys.argv.index("--reason") + 1] if "--reason" in sys.argv else "too-large"
count = 0
lock = threading.Lock()
held = []


def read_request(c):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = c.recv(65536)
        if not chunk:
            return False
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
    while len(body) < length:
        chunk = c.recv(65536)
        if not chunk:
            return False
        body += chunk
    return True


def serve(c):
    global count
    try:
        if not read_request(c):
            return
        with lock:
            count += 1
            print("request %d" % count, flush=True)
        if mode == "silent":
            held.append(c)
            return
        if mode == "resetting":
            c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            c.close()
            return
        if mode == "refusing":
            code = {"busy": "503 Service Unavailable", "bad-request": "400 Bad Request"}.get(reason, "200 OK")
            body = json.dumps({"status": 0, "reason": reason}).encode()
            c.sendall(b"HTTP/1.1 " + code.encode() + b"\r\nContent-Type: application/json\r\nContent-Length: "
                      + str(len(body)).encode() + b"\r\nConnection: close\r\n\r\n" + body)
            c.close()
            return
        if mode == "trickling":
            c.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2000\r\n\r\n")
            for _ in range(2000):
                time.sleep(1)
                c.sendall(b" ")
            return
        if mode == "huge":
            total = 1536 * 1024 * 1024
            c.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                      + str(total).encode() + b"\r\n\r\n")
            chunk = b" " * (1024 * 1024)
            sent = 0
            while sent < total:
                c.sendall(chunk)
                sent += len(chunk)
            return
    except OSError:
        pass


s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
s.listen(16)
print("listening on http://127.0.0.1:%d/" % s.getsockname()[1], flush=True)
while True:
    conn, _ = s.accept()
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
