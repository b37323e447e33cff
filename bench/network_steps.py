"""The steps the page request takes inside the engine, from the engine's own
network log (--log-net-log): when the request was made, connected, when its
certificate was checked, when it was sent. The log's times are the engine's
monotonic clock in milliseconds, the clock of the timing marks and of the
server's log, so each step can be set beside the load call and the moment
the server read the request."""

import json

# The steps in the order a request takes them: a label, the log's event
# type and its phase. Each is the first such event of the log: a start
# makes no other request before the page's.
STEPS = (
    ("request made", "REQUEST_ALIVE", "PHASE_BEGIN"),
    ("connected", "TCP_CONNECT", "PHASE_END"),
    ("certificate check begun", "CERT_VERIFY_PROC", "PHASE_BEGIN"),
    ("certificate checked", "CERT_VERIFY_PROC", "PHASE_END"),
    ("TLS handshake done", "SSL_CONNECT", "PHASE_END"),
    ("request sent", "HTTP_TRANSACTION_SEND_REQUEST", "PHASE_BEGIN"),
)

_CONSTANTS = '{"constants":'


def read_events(text):
    """The log's events as (ms, type name, phase name), in the log's order.
    The engine writes its constants on the first line, then one event per
    line; a log whose program was stopped may end in the middle of one,
    which is left out with whatever follows it."""
    lines = text.splitlines()
    if len(lines) < 2 or not lines[0].startswith(_CONSTANTS):
        return []
    constants = json.loads(lines[0][len(_CONSTANTS):].rstrip(","))
    types = {number: name for name, number in constants["logEventTypes"].items()}
    phases = {number: name for name, number in constants["logEventPhase"].items()}
    events = []
    for line in lines[2:]:
        try:
            event = json.loads(line.rstrip(",").removesuffix("]}"))
        except ValueError:
            break
        events.append((int(event["time"]), types.get(event["type"]), phases.get(event["phase"])))
    return events


def first_steps(events):
    """{step label: ms} for each step the events reach."""
    found = {}
    for ms, type_name, phase in events:
        for label, step_type, step_phase in STEPS:
            if label not in found and (type_name, phase) == (step_type, step_phase):
                found[label] = ms
    return found


def steps_of_log(path):
    """{step label: ms} from the log at path; none when it is missing."""
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return first_steps(read_events(log.read()))
    except FileNotFoundError:
        return {}
