"""The stand-in billing server: the certificate authority's fee-payment guide
page, served over HTTPS on 127.0.0.1, that shows what it received; and, on
the same port, the origins a card payment visits, each by its host name and
with its own certificate: the payment gateway, whose pop-up takes the card,
and the card issuer's 3-D Secure frame inside it. The gateway hands the
result back to the billing page in one of WAYS, and the billing page shows
the receipt.

Every request is recorded as one JSON line (method, path, headers as a list,
body as base64, time, and monotonic: the moment on CLOCK_MONOTONIC, which a
benchmark compares with its own) so that tests can check the exact bytes
Quorvel sent.
Each page, once painted, reports where its elements are
(/beacon?places=<JSON>), then requests /beacon?page=<name>; both are recorded
too, as are the page's other reports (/beacon?<name>=<JSON>).

Run it as `python3 -m harness.billing_server --cert C --key K --log L` (or as
a script); it prints "ready" when it listens. Depends on nothing but the
standard library, so that it runs either way.
"""

import argparse
import base64
import errno
import html
import http.server
import json
import signal
import socket
import ssl
import sys
import threading
import time
import urllib.parse
import warnings

GUIDE_PATH = "/cert/k_new/cert_guide.jsp"
SECOND_PATH = "/cert/k_new/second.jsp"
POPUP_PATH = "/cert/k_new/popup.jsp"
RECEIPT_PATH = "/cert/k_new/receipt.jsp"
PAY_PATH = "/cert/k_new/pay.jsp"
RESULT_PATH = "/cert/k_new/result.jsp"
BEACON_PATH = "/beacon"
# The billing origin as the other origins know it, and theirs.
BILLING_ORIGIN = "https://localhost"
GATEWAY_HOST = "pg.gateway.example"
SECURE3D_HOST = "acs.secure3d.example"
GATEWAY_ORIGIN = f"https://{GATEWAY_HOST}"
SECURE3D_ORIGIN = f"https://{SECURE3D_HOST}"
CARD_PATH = "/pg/card.jsp"
ISSUER_PATH = "/pg/issuer.jsp"
CHALLENGE_PATH = "/acs/challenge.jsp"
# How the gateway hands the result back to the billing page: a message to
# its opener; a form aimed at the opener's window name; the opener's
# location; a message from the 3-D Secure frame inside the pop-up.
WAYS = ("message", "form", "location", "secure3d")
SLOW_IMAGE_PATH = "/cert/k_new/seal.png"

# How the server answers: fully; never (after reading the request); with
# the headers and half the body, then a closed connection; with the headers
# and the page's head, nothing of it that shows, then a closed connection;
# fully, with an image on the guide page that never comes; fully, with a
# guide page far taller than any window, whose end reports when it is wholly
# in view; or fully, with buttons on the guide page that open the pop-up at
# a place.
MODES = ("normal", "hang", "close-mid", "close-in-head", "slow-image", "tall", "placed-popups")


def _head(body):
    """The body up to its page's <body>; all of an answer that has none."""
    end = body.find(b"<body>")
    return body if end < 0 else body[:end]


# What a server that breaks off sends of its answer's body, by its mode.
BROKEN_OFF = {"close-mid": lambda body: body[:len(body) // 2], "close-in-head": _head}

# What the server speaks on its port: TLS 1.2 or later; only TLS 1.0 and
# 1.1, which no client may accept any more; or plain HTTP, no TLS at all.
PROTOCOLS = ("tls", "legacy-tls", "plain")

PAGE = """<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>{title}</title>
<script>
// What the page saw, as /beacon?<name>=<the value in JSON>, for the tests.
// Each report waits for the one before it: fetches made at once can reach
// the server in any order, and the tests read the reports in order.
var reported = Promise.resolve();
function report(name, value) {{
  var query = name + '=' + encodeURIComponent(JSON.stringify(value));
  var sent = function () {{ return fetch('{beacon}?' + query, {{cache: 'no-store'}}); }};
  reported = reported.then(sent, sent);
  return reported;
}}
// The centre of each element with an id, in the window, for a test to point at.
function places() {{
  var found = {{}};
  document.querySelectorAll('[id]').forEach(function (element) {{
    var box = element.getBoundingClientRect();
    found[element.id] = [Math.round(box.left + box.width / 2),
                         Math.round(box.top + box.height / 2)];
  }});
  return found;
}}
</script>
</head>
<body>
<h1>{title}</h1>
{content}
<script>
requestAnimationFrame(function () {{
  setTimeout(function () {{
    // How the page is laid out in the view: CSS pixels, the device pixels of
    // one of them, and how far the content reaches.
    var root = document.documentElement;
    report('viewport', [innerWidth, innerHeight, devicePixelRatio,
                        root.scrollWidth, root.scrollHeight]);
    // A frame's places are its own, not the window's: only a window's page
    // reports them.
    var placed = window === top ? report('places', places()) : reported;
    placed.then(function () {{
      fetch('{beacon}?page={name}', {{cache: 'no-store'}});
    }});
  }}, 0);
}});
</script>
</body>
</html>
"""

# What the guide page's dialogs say, the prompt's answer unless the user
# changes it, and a word to select; none needs escaping in a JavaScript string.
ALERT_TEXT = "수수료 납부 기한을 확인해 주세요."
CONFIRM_TEXT = "수수료를 납부하시겠습니까?"
PROMPT_TEXT = "납부자 이름을 입력해 주세요."
PROMPT_DEFAULT = "홍길동"
WORD = "QV7731"

GUIDE_CONTENT = """<table id="received">
<tr><th>요청 방식</th><td id="method">{method}</td></tr>
<tr><th>콘텐츠 유형</th><td id="content-type">{content_type}</td></tr>
<tr><th>받은 본문</th><td id="body">{body}</td></tr>
</table>
<p><a id="second" href="{second}" ondragstart="report('drag-start', true)"
 ondragend="report('drag-end', event.dataTransfer.dropEffect)">다음 안내 페이지</a></p>
<p><button id="popup" onclick="window.open('{popup}', 'receipt', 'width=400,height=300')">
납부 내역 창 열기</button></p>
<p><button id="alert" onclick="alert('{alert_text}'); report('alert', true)">
알림</button>
<button id="confirm" onclick="var yes = confirm('{confirm_text}');
 document.getElementById('answer').textContent = yes ? '예' : '아니요'; report('confirm', yes)">
확인</button>
<span id="answer"></span></p>
<p><button id="print" onclick="window.print()">영수증 인쇄</button>
<a id="download" href="{receipt}">영수증 내려받기</a></p>
<p><button id="close" onclick="window.close()">닫기</button>
<button id="close-on-leave" onclick="window.onblur = function () {{ window.close(); }}">
창을 벗어나면 닫기</button>
<button id="guard-leave" onclick="window.onbeforeunload = function (event) {{
 event.preventDefault(); event.returnValue = ''; }}">
떠나기 전에 묻기</button></p>
<p><button id="prompt" onclick="report('prompt', prompt('{prompt_text}', '{prompt_default}'))">
납부자 이름</button></p>
<p>납부 번호: <span id="word">{word}</span></p>
<p><input id="field" aria-label="메모" oninput="report('field', this.value)"
 onfocus="report('field-focus', this.value)" onblur="report('field-left', this.value)"></p>
<p><a id="pay" href="{pay}">카드로 납부하기</a></p>
"""
SLOW_IMAGE = '<p><img id="seal" src="{path}" alt="인증 마크" width="40" height="40"></p>\n'
# Where the placed pop-ups ask to be, their frame's corner: one that fits on
# the tests' 1280 x 1024 screen, the screen's corner, and one that reaches
# past its far corner.
POPUP_PLACES = {"popup-placed": (100, 120), "popup-origin": (0, 0), "popup-beyond": (1100, 900)}
POPUP_PLACE_LABELS = {"popup-placed": "제자리 창", "popup-origin": "왼쪽 위 창",
                      "popup-beyond": "화면 밖 창"}
PLACED_POPUP = """<button id="{id}" onclick="window.open('{path}', '{id}',
 'left={x},top={y},width=400,height=300')">{label}</button>
"""
TALL_END = """<div style="height: 2000px"></div>
<p id="end">안내 끝</p>
<script>
new IntersectionObserver(function (entries) {
  if (entries[0].intersectionRatio >= 0.99) {
    report('end-seen', [scrollY, innerHeight, document.documentElement.scrollHeight]);
  }
}, {threshold: [0, 0.99, 1]}).observe(document.getElementById('end'));
</script>
"""

SECOND_CONTENT = """<p>두 번째 안내 페이지입니다.</p>
<p><a id="back" href="{guide}">처음으로</a></p>
<p><button id="history-back" onclick="report('history-back', true).then(function () {{
  history.back();
}})">이전 페이지로</button></p>"""
POPUP_CONTENT = """<p>납부 내역</p>
<p><button id="close" onclick="window.close()">창 닫기</button>
<button id="alert" onclick="alert('{alert_text}'); report('alert', true)">알림</button></p>
<p><button id="print" onclick="window.print()">내역 인쇄</button></p>"""

# The billing page that sends the payer to the gateway, one button a way.
# The gateway's pop-up finds this window by its name, and its messages are
# taken only from the gateway's and the 3-D Secure frame's origins. A frame
# of the 3-D Secure origin, put in on request, tries to close the window.
PAY_BUTTON = """<button id="pay-{way}" onclick="window.open('{gateway}{card}?way={way}', 'gateway',
 'width=480,height=560')">{way}</button>"""
PAY_CONTENT = """<p>결제 방식을 고르십시오.</p>
<p>{buttons}</p>
<p><button id="frame-close" onclick="document.body.appendChild(
 document.getElementById('closing-frame').content.cloneNode(true))">인증 창 열기</button></p>
<template id="closing-frame"><iframe src="{secure3d}{challenge}?try=close-top" width="300"
 height="80"></iframe></template>
<form id="result-form" method="post" action="{result}">
<input type="hidden" name="way"><input type="hidden" name="card"><input type="hidden" name="holder">
</form>
<script>
window.name = 'billing';
window.addEventListener('message', function (event) {{
  if (event.origin !== '{gateway}' && event.origin !== '{secure3d}') {{
    return;
  }}
  var form = document.getElementById('result-form');
  ['way', 'card', 'holder'].forEach(function (field) {{
    form.elements[field].value = event.data[field];
  }});
  form.submit();
}});
</script>"""

# The gateway's pop-up: the card's fields, and the result handed back the
# page's way. It can also open the card issuer's notice in a pop-up of its
# own, and try to close the billing window, which it must not be able to.
CARD_CONTENT = """<form id="card-form" method="post" action="{billing}{result}" target="billing">
<input type="hidden" name="way" value="{way}">
<p><label>카드 번호 <input id="card" name="card" autocomplete="off"></label></p>
<p><label>카드 소유자 <input id="holder" name="holder" autocomplete="off"></label></p>
</form>
<p><button id="pay" onclick="handBack()">결제</button>
<button id="close" onclick="window.close()">창 닫기</button></p>
<p><button id="issuer" onclick="window.open('{issuer}', 'issuer', 'width=360,height=300')">
카드사 안내</button>
<a id="issuer-here" href="{issuer}">카드사 안내로 이동</a>
<button id="close-opener" onclick="opener.close(); report('opener-close', true)">
납부 창 닫기</button></p>
{frame}
<script>
function result() {{
  return {{way: '{way}', card: document.getElementById('card').value,
          holder: document.getElementById('holder').value}};
}}
var handBacks = {{
  message: function () {{ opener.postMessage(result(), '{billing}'); window.close(); }},
  form: function () {{ document.getElementById('card-form').submit(); window.close(); }},
  location: function () {{
    opener.location = '{billing}{result}?' + new URLSearchParams(result());
    window.close();
  }},
  secure3d: function () {{
    document.getElementById('acs').contentWindow.postMessage(result(), '{secure3d}');
  }}
}};
function handBack() {{ handBacks['{way}'](); }}
window.addEventListener('message', function (event) {{
  if (event.origin === '{secure3d}' && event.data === 'done') {{
    window.close();
  }}
}});
</script>"""
SECURE3D_FRAME = '<iframe id="acs" src="{secure3d}{challenge}" width="400" height="120"></iframe>'
# The 3-D Secure frame: it takes the card from the gateway's page, hands the
# result to the billing window itself, and tells the gateway it is done;
# asked to, it tries to close the window it is in.
CHALLENGE_CONTENT = """<p>카드 소유자 인증</p>
<script>
if (location.search === '?try=close-top') {{
  top.close();
  report('top-close', true);
}}
window.addEventListener('message', function (event) {{
  if (event.origin !== '{gateway}') {{
    return;
  }}
  top.opener.postMessage(event.data, '{billing}');
  parent.postMessage('done', '{gateway}');
}});
</script>"""
ISSUER_CONTENT = """<p>카드사 안내</p>
<p><button id="ping" onclick="report('issuer', true)">확인</button></p>"""
# The receipt, in the billing window, with its own close button.
RECEIPT_CONTENT = """<p>수수료 납부가 완료되었습니다.</p>
<table>
<tr><th>결제 방식</th><td id="way">{way}</td></tr>
<tr><th>카드 번호</th><td id="card">{card}</td></tr>
<tr><th>카드 소유자</th><td id="holder">{holder}</td></tr>
</table>
<p><button id="close" onclick="window.close()">닫기</button></p>"""
NOT_FOUND_CONTENT = "<p>페이지를 찾을 수 없습니다.</p>"
RECEIPT = "수수료 납부 영수증\n일련번호: 테스트\n"

HTML = "text/html; charset=utf-8"


class PortInUse(OSError):
    """Another process listens on the port the server needs."""


def read_log(path):
    """The recorded requests, oldest first."""
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def reports_in(requests, name):
    """The values the pages reported under name (their report() calls) in
    the recorded requests, oldest first."""
    prefix = f"{BEACON_PATH}?{name}="
    return [json.loads(urllib.parse.unquote(r["path"][len(prefix):]))
            for r in requests if r["path"].startswith(prefix)]


def body_of(record):
    return base64.b64decode(record["body"])


def _page(name, title, content):
    return PAGE.format(title=title, content=content, name=name, beacon=BEACON_PATH).encode()


def _placed_popups():
    buttons = "".join(PLACED_POPUP.format(id=name, path=POPUP_PATH, x=x, y=y,
                                          label=POPUP_PLACE_LABELS[name])
                      for name, (x, y) in POPUP_PLACES.items())
    return f"<p>{buttons}</p>\n"


def _guide(method, content_type, body, slow_image, tall, placed_popups):
    content = GUIDE_CONTENT.format(
        method=html.escape(method),
        content_type=html.escape(content_type or "(없음)"),
        body=html.escape(body.decode("utf-8", "backslashreplace")),
        second=SECOND_PATH, popup=POPUP_PATH, receipt=RECEIPT_PATH, pay=PAY_PATH,
        alert_text=ALERT_TEXT,
        confirm_text=CONFIRM_TEXT, prompt_text=PROMPT_TEXT, prompt_default=PROMPT_DEFAULT,
        word=WORD)
    if slow_image:
        content += SLOW_IMAGE.format(path=SLOW_IMAGE_PATH)
    if tall:
        content += TALL_END
    if placed_popups:
        content += _placed_popups()
    return _page("guide", "수수료 납부 안내", content)


def _pay():
    buttons = "\n".join(PAY_BUTTON.format(way=way, gateway=GATEWAY_ORIGIN, card=CARD_PATH)
                        for way in WAYS)
    return _page("pay", "카드 납부", PAY_CONTENT.format(
        buttons=buttons, result=RESULT_PATH, gateway=GATEWAY_ORIGIN, secure3d=SECURE3D_ORIGIN,
        challenge=CHALLENGE_PATH))


def form_fields(path, body):
    """A form's fields, from the query of a GET or the body of a POST: {name: value}."""
    query = path.split("?", 1)[1] if "?" in path else ""
    fields = urllib.parse.parse_qs(query or body.decode("utf-8", "replace"))
    return {name: values[0] for name, values in fields.items()}


def _receipt(path, body):
    fields = {name: html.escape(value) for name, value in form_fields(path, body).items()}
    return _page("receipt", "납부 영수증", RECEIPT_CONTENT.format(
        way=fields.get("way", ""), card=fields.get("card", ""), holder=fields.get("holder", "")))


def _card(path):
    way = form_fields(path, b"").get("way", "")
    if way not in WAYS:
        return None
    frame = SECURE3D_FRAME.format(secure3d=SECURE3D_ORIGIN, challenge=CHALLENGE_PATH) \
        if way == "secure3d" else ""
    return _page("card", "카드 결제", CARD_CONTENT.format(
        way=way, billing=BILLING_ORIGIN, result=RESULT_PATH, issuer=ISSUER_PATH,
        secure3d=SECURE3D_ORIGIN, frame=frame))


def _html(page):
    return 200, [("Content-Type", HTML)], page


def _not_found():
    return 404, [("Content-Type", HTML)], _page("not-found", "없는 페이지", NOT_FOUND_CONTENT)


def _route_other_origin(host, page_path, path):
    """The answer of the gateway's or the 3-D Secure frame's origin, or None
    when host is neither."""
    if host == GATEWAY_HOST:
        if page_path == CARD_PATH:
            card = _card(path)
            return _html(card) if card else _not_found()
        if page_path == ISSUER_PATH:
            return _html(_page("issuer", "카드사 안내", ISSUER_CONTENT))
    elif host == SECURE3D_HOST:
        if page_path == CHALLENGE_PATH:
            return _html(_page("challenge", "3-D Secure 인증", CHALLENGE_CONTENT.format(
                gateway=GATEWAY_ORIGIN, billing=BILLING_ORIGIN)))
    else:
        return None
    if page_path == BEACON_PATH:
        return 204, [], b""
    return _not_found()


def _route(path, method, content_type, body, slow_image=False, tall=False,
           placed_popups=False, host="localhost"):
    """(status, headers, body) of the answer to a request for path on host."""
    page_path = path.split("?", 1)[0]
    other = _route_other_origin(host, page_path, path)
    if other:
        return other
    if page_path == GUIDE_PATH:
        return _html(_guide(method, content_type, body, slow_image, tall, placed_popups))
    if page_path == SECOND_PATH:
        return _html(_page("second", "다음 안내", SECOND_CONTENT.format(guide=GUIDE_PATH)))
    if page_path == POPUP_PATH:
        return _html(_page("popup", "납부 내역", POPUP_CONTENT.format(alert_text=ALERT_TEXT)))
    if page_path == PAY_PATH:
        return _html(_pay())
    if page_path == RESULT_PATH:
        return _html(_receipt(path, body))
    if page_path == RECEIPT_PATH:
        return 200, [("Content-Type", "text/plain; charset=utf-8"),
                     ("Content-Disposition", 'attachment; filename="receipt.txt"')], \
            RECEIPT.encode()
    if page_path == BEACON_PATH:
        return 204, [], b""
    return _not_found()


class _RequestLog:
    def __init__(self, path):
        self._file = open(path, "a", encoding="utf-8")
        self._lock = threading.Lock()

    def record(self, method, path, headers, body):
        line = json.dumps({"method": method, "path": path,
                           "headers": [[name, value] for name, value in headers.items()],
                           "body": base64.b64encode(body).decode("ascii"),
                           "time": time.time(), "monotonic": time.monotonic()},
                          ensure_ascii=False)
        with self._lock:
            self._file.write(line + "\n")
            self._file.flush()

    def close(self):
        self._file.close()


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "QuorvelBillingStandIn/1"

    def setup(self):
        self.server.accepted.append(self.client_address)
        if self.server.context is None:
            super().setup()
            return
        # The TLS handshake runs here, in the connection's thread, so that a
        # client that stalls or refuses the certificate holds up no one else.
        self.request = self.server.context.wrap_socket(self.request, server_side=True,
                                                       do_handshake_on_connect=False)
        self.server.connections.add(self.request)
        try:
            self.request.do_handshake()
        except OSError as error:
            self.server.refused.append(str(error))
            self._close()
            raise
        super().setup()

    def finish(self):
        try:
            super().finish()
        finally:
            self._close()

    def _close(self):
        self.server.connections.discard(self.request)
        self.request.close()

    def do_GET(self):
        self._serve()

    def do_POST(self):
        self._serve()

    def log_message(self, *args):
        pass

    def _serve(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.server.log.record(self.command, self.path, self.headers, body)
        slow_image = self.server.mode == "slow-image"
        if self.server.mode == "hang" or (slow_image and self.path == SLOW_IMAGE_PATH):
            self.server.stopping.wait()
            self.close_connection = True
            return
        host = (self.headers.get("Host") or "").rsplit(":", 1)[0]
        status, headers, answer = _route(self.path, self.command,
                                         self.headers.get("Content-Type"), body, slow_image,
                                         tall=self.server.mode == "tall",
                                         placed_popups=self.server.mode == "placed-popups",
                                         host=host)
        self.send_response(status)
        for name, value in headers + [("Cache-Control", "no-store")]:
            self.send_header(name, value)
        if status != 204:
            self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        broken_off = BROKEN_OFF.get(self.server.mode)
        if broken_off:
            self.wfile.write(broken_off(answer))
            self.close_connection = True
            return
        self.wfile.write(answer)


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        print(f"billing server: connection from {client_address[0]} ended: "
              f"{sys.exc_info()[1]}", file=sys.stderr)


def _origin_contexts(origins):
    """{host: the TLS context that presents its certificate}."""
    contexts = {}
    for host, (cert, key) in origins.items():
        contexts[host] = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexts[host].load_cert_chain(cert, key)
    return contexts


def _context(cert, key, protocol, origins):
    """The server's TLS context for protocol, or None for plain HTTP; a
    client that names one of origins' hosts gets that host's certificate."""
    if protocol == "plain":
        return None
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    by_host = _origin_contexts(origins)

    def choose(connection, server_name, _context):
        if server_name in by_host:
            connection.context = by_host[server_name]

    context.sni_callback = choose
    if protocol == "legacy-tls":
        # OpenSSL's default security level forbids these versions outright;
        # level 0 lets the server offer them, as an outdated server would.
        context.set_ciphers("DEFAULT:@SECLEVEL=0")
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)  # outdated is the point
            context.minimum_version = ssl.TLSVersion.TLSv1
            context.maximum_version = ssl.TLSVersion.TLSv1_1
    return context


class BillingServer:
    """The server in this process, in a thread of its own; a context manager.

    port 0 picks a free port (see .port). Raises PortInUse if it is taken.
    origins: {host: (cert, key)} of the other origins it serves, the
    gateway's and the 3-D Secure frame's; without them it serves only the
    billing pages' certificate."""

    def __init__(self, cert, key, log_path, port=443, host="127.0.0.1", mode="normal",
                 protocol="tls", origins=None):
        if mode not in MODES:
            raise ValueError(f"mode must be one of {MODES}")
        if protocol not in PROTOCOLS:
            raise ValueError(f"protocol must be one of {PROTOCOLS}")
        context = _context(cert, key, protocol, origins or {})
        try:
            self._server = _Server((host, port), _Handler)
        except OSError as error:
            if error.errno == errno.EADDRINUSE:
                raise PortInUse(error.errno, f"port {port} on {host} is in use by another "
                                "process: stop it, or run the tests as a user other than "
                                "root so they get a private network") from error
            raise
        self._server.context = context
        self._server.log = _RequestLog(log_path)
        self._server.mode = mode
        self._server.stopping = threading.Event()
        self._server.connections = set()
        self._server.refused = []
        self._server.accepted = []
        self.log_path = log_path
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        self._server.stopping.set()
        if self._thread.is_alive():
            self._server.shutdown()
        for connection in list(self._server.connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self._server.server_close()
        self._server.log.close()

    def requests(self):
        return read_log(self.log_path)

    def accepted_connections(self):
        """How many connections the server has accepted, handshake or not."""
        return len(self._server.accepted)

    def refused_handshakes(self):
        """Why each TLS handshake that did not complete failed, oldest first: a
        client that refuses the certificate ends the handshake."""
        return list(self._server.refused)


def _arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=443)
    parser.add_argument("--cert", required=True, help="server certificate (PEM)")
    parser.add_argument("--key", required=True, help="its private key (PEM)")
    parser.add_argument("--log", required=True, help="file the requests are recorded in")
    modes = parser.add_mutually_exclusive_group()
    modes.add_argument("--hang", dest="mode", action="store_const", const="hang",
                       help="read each request, never answer")
    modes.add_argument("--close-mid", dest="mode", action="store_const", const="close-mid",
                       help="send half of each answer, then close the connection")
    parser.set_defaults(mode="normal")
    return parser.parse_args(argv)


def main(argv=None):
    args = _arguments(argv)
    try:
        server = BillingServer(args.cert, args.key, args.log, args.port, args.host, args.mode)
    except PortInUse as error:
        print(f"billing server: {error.strerror}", file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with server:
        print("ready", flush=True)
        try:
            signal.pause()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
