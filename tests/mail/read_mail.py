#!/usr/bin/python3
# Prints, as JSON, every message of the test mail server's spool addressed to one
# recipient: port, login used, decoded subject and sender, the HTML text and each
# attachment's name and bytes (base64).
import base64, email, email.policy, json, os, sys

spool, recipient = sys.argv[1], sys.argv[2]
found = []
for name in sorted(os.listdir(spool)):
    if not name.endswith(".eml"):
        continue
    with open(os.path.join(spool, name), "rb") as f:
        msg = email.message_from_binary_file(f, policy=email.policy.default)
    if msg["X-Test-Rcpt"] != recipient:
        continue
    html = msg.get_body(preferencelist=("html",))
    found.append({
        "file": name,
        "port": int(msg["X-Test-Port"]),
        "login": msg["X-Test-Login"] or "",
        "subject": str(msg["Subject"]),
        "from": str(msg["From"]),
        "to": str(msg["To"]),
        "html": html.get_content() if html is not None else "",
        "attachments": [{"name": a.get_filename(), "type": a.get_content_type(),
                         "data": base64.b64encode(a.get_payload(decode=True)).decode()}
                        for a in msg.iter_attachments()],
    })
print(json.dumps(found, ensure_ascii=False))
