#!/usr/bin/env python3
"""The web presenter against nginx, side by side on loopback, and the pages' weight.

1. Weight: every page of every guide (HTML plus the style sheet) and every picture's drawing, as
   `dwellkit --serve` sends them; targets: a page at most 20 KB, a picture at most 10 KB.
2. CPU per request: the same guide page fetched from `dwellkit --serve` and from nginx (Debian's,
   one worker, the page saved as a static file), by the same load: CONNECTIONS keep-alive
   connections at once, REQUESTS requests in all, each round in alternation, ROUNDS rounds. CPU is
   the server's user + system time from /proc (nginx: master and worker). Target: dwellkit's
   median at most 1.5 times nginx's.
3. The load test: every answer 200 with the whole page, no connection refused or dropped, and the
   server's resident memory after the last round no more than 10% above its level after the
   first (memory flat under load).
4. First contentful paint of a guide page in headless Chromium, phone and desktop: under 100 ms.

Exits 1 when a target is missed.

usage: bench/web_bench.py [BUILD_DIR]   (default: build)
"""
import asyncio
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

CONNECTIONS = 200
REQUESTS = 20000
ROUNDS = 5
PAGE = "/F/2"
PAGE_TARGET = 20 * 1024
PICTURE_TARGET = 10 * 1024
CPU_TARGET = 1.5
MEMORY_GROWTH_LIMIT = 1.10
PAINT_TARGET_MS = 100.0
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        with open(f"/proc/{pid}/stat") as file:
            fields = file.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    return total / TICKS


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as file:
                    if int(file.read().rsplit(")", 1)[1].split()[1]) == pid:
                        found.append(int(entry))
            except OSError:
                pass
    return found


def fetch(url):
    with urllib.request.urlopen(url) as response:
        return response.read()


async def worker(port, path, count, tally, body_size):
    try:
        reader, writer = await asyncio.open_connection("127.0.0.1", port)
    except OSError:
        tally["refused"] += count
        return
    request = f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode()
    for _ in range(count):
        try:
            writer.write(request)
            head = await reader.readuntil(b"\r\n\r\n")
            status = int(head[9:12])
            length = int(re.search(rb"(?i)content-length: *(\d+)", head).group(1))
            body = await reader.readexactly(length)
        except (OSError, asyncio.IncompleteReadError, asyncio.LimitOverrunError, AttributeError):
            tally["dropped"] += 1
            writer.close()
            try:
                reader, writer = await asyncio.open_connection("127.0.0.1", port)
            except OSError:
                tally["refused"] += 1
                return
            continue
        if status == 200 and len(body) == body_size:
            tally["ok"] += 1
        else:
            tally["wrong"] += 1
    writer.close()


async def load(port, path, body_size):
    tally = {"ok": 0, "wrong": 0, "dropped": 0, "refused": 0}
    each = REQUESTS // CONNECTIONS
    await asyncio.gather(*(worker(port, path, each, tally, body_size) for _ in range(CONNECTIONS)))
    return tally


def run_load(port, path, body_size, pids):
    before = cpu_seconds(pids)
    started = time.monotonic()
    tally = asyncio.run(load(port, path, body_size))
    elapsed = time.monotonic() - started
    return (cpu_seconds(pids) - before) / REQUESTS, tally, elapsed


def start_dwellkit(run_dir, state):
    process = subprocess.Popen([os.path.join(run_dir, "dwellkit"), "--serve=127.0.0.1:0"],
                               stdout=subprocess.PIPE, text=True,
                               env=dict(os.environ, XDG_STATE_HOME=state))
    root = None
    for line in process.stdout:
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if found and root is None:
            root = int(found.group(1))
        if "Ctrl-C" in line:
            break
    return process, root


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_nginx(folder, page_bytes):
    nginx = shutil.which("nginx") or "/usr/sbin/nginx"
    os.makedirs(os.path.join(folder, "www", "F"), exist_ok=True)
    # Started by root, nginx's worker reads the page as nobody.
    for directory in (os.path.dirname(folder), folder, os.path.join(folder, "www"),
                      os.path.join(folder, "www", "F")):
        os.chmod(directory, 0o755)
    with open(os.path.join(folder, "www", "F", "2"), "wb") as file:
        file.write(page_bytes)
    os.chmod(os.path.join(folder, "www", "F", "2"), 0o644)
    port = free_port()
    config = os.path.join(folder, "nginx.conf")
    with open(config, "w") as file:
        file.write(f"""worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/error.log;
events {{ worker_connections 1024; }}
http {{
  access_log off;
  client_body_temp_path {folder}/body; proxy_temp_path {folder}/proxy;
  fastcgi_temp_path {folder}/fastcgi; uwsgi_temp_path {folder}/uwsgi; scgi_temp_path {folder}/scgi;
  keepalive_requests 100000;
  server {{
    listen 127.0.0.1:{port};
    root {folder}/www;
    default_type "text/html; charset=utf-8";
    add_header X-Content-Type-Options nosniff;
  }}
}}
""")
    process = subprocess.Popen([nginx, "-c", config, "-p", folder, "-g", "daemon off;"])
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            fetch(f"http://127.0.0.1:{port}{PAGE}")
            break
        except (urllib.error.URLError, ConnectionError):
            time.sleep(0.05)
    return process, port


def weights(port):
    base = f"http://127.0.0.1:{port}"
    style = len(fetch(base + "/style.css"))
    menu = fetch(base + "/").decode()
    biggest = (0, "")
    for letter in sorted(set(re.findall(r'href="/([A-Z])"', menu))):
        page = 1
        while True:
            try:
                size = len(fetch(f"{base}/{letter}/{page}"))
            except urllib.error.HTTPError:
                break
            biggest = max(biggest, (size + style, f"/{letter}/{page}"))
            page += 1
    drawings = []
    for name in sorted(os.listdir(os.path.join(RUN_DIR, "web"))):
        drawings.append((len(fetch(f"{base}/drawing/{name}")), name))
    return biggest, max(drawings), style


def main():
    global RUN_DIR
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    RUN_DIR = os.path.abspath(os.path.join(build, "run"))
    failed = []
    with tempfile.TemporaryDirectory() as scratch:
        dwellkit, port = start_dwellkit(RUN_DIR, os.path.join(scratch, "state"))
        nginx = None
        try:
            (page_size, page_path), (drawing_size, drawing), style = weights(port)
            print(f"heaviest guide page: {page_path}, {page_size} bytes with the "
                  f"{style}-byte style sheet (target {PAGE_TARGET})")
            print(f"heaviest picture: {drawing}, {drawing_size} bytes (target {PICTURE_TARGET})")
            if page_size > PAGE_TARGET:
                failed.append("page weight")
            if drawing_size > PICTURE_TARGET:
                failed.append("picture weight")

            page_bytes = fetch(f"http://127.0.0.1:{port}{PAGE}")
            nginx, nginx_port = start_nginx(os.path.join(scratch, "nginx"), page_bytes)
            nginx_pids = [nginx.pid] + children(nginx.pid)
            ours, theirs, memory = [], [], []
            for round_number in range(ROUNDS):
                cpu, tally, elapsed = run_load(port, PAGE, len(page_bytes), [dwellkit.pid])
                ours.append(cpu)
                memory.append(resident_kb(dwellkit.pid))
                print(f"round {round_number + 1}: dwellkit {cpu * 1e6:.1f} us CPU a request, "
                      f"{REQUESTS / elapsed:.0f} requests/s, {tally}, RSS {memory[-1]} kB")
                if tally["ok"] != REQUESTS:
                    failed.append(f"load round {round_number + 1}")
                cpu, tally, elapsed = run_load(nginx_port, PAGE, len(page_bytes), nginx_pids)
                theirs.append(cpu)
                print(f"         nginx    {cpu * 1e6:.1f} us CPU a request, "
                      f"{REQUESTS / elapsed:.0f} requests/s, {tally}")
            ratio = statistics.median(ours) / statistics.median(theirs)
            print(f"CPU a request, median of {ROUNDS} rounds of {REQUESTS} requests over "
                  f"{CONNECTIONS} connections: dwellkit {statistics.median(ours) * 1e6:.1f} us, "
                  f"nginx {statistics.median(theirs) * 1e6:.1f} us, ratio {ratio:.2f} "
                  f"(target {CPU_TARGET})")
            if ratio > CPU_TARGET:
                failed.append("CPU ratio")
            growth = memory[-1] / memory[0]
            print(f"resident memory after round 1: {memory[0]} kB, after round {ROUNDS}: "
                  f"{memory[-1]} kB ({growth:.3f}x)")
            if growth > MEMORY_GROWTH_LIMIT:
                failed.append("memory")
        finally:
            dwellkit.terminate()
            dwellkit.wait()
            if nginx:
                nginx.terminate()
                nginx.wait()

    paint = subprocess.run(
        [sys.executable, os.path.join(SOURCE, "tests", "web", "browser_check.py"),
         os.path.join(RUN_DIR, "dwellkit"),
         os.path.join(SOURCE, "tools", "web", "node_modules", "axe-core", "axe.min.js"),
         os.path.join(os.path.abspath(build), "web-shots"), "--paint-runs=21"],
        capture_output=True, text=True)
    print(paint.stdout, end="")
    for median in re.findall(r"median ([\d.]+) ms", paint.stdout):
        if float(median) >= PAINT_TARGET_MS:
            failed.append("first paint")
    if paint.returncode != 0 or not paint.stdout:
        failed.append("first paint not measured")
    if failed:
        print("missed: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
