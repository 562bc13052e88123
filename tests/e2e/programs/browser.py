#!/usr/bin/env python3
"""A browser's place for the end-to-end tests: Corvana opens web pages with it.

Every URL it is given is written down (one a line, in the file CORVANA_E2E_OPENED names). The live
stream's start page is visited as a browser would load it: the simulated service serves its download
host's pages on the loopback address it puts into CORVANA_SIM_PAGES_ORIGIN. A single
sign-on page of the simulated identity provider is followed as a user would in a browser: the page is
loaded, the link of the account CORVANA_E2E_SSO_USER is followed, and the redirect it answers with is
handed to the system's URL handler, which for a qvxb: link is Corvana (CORVANA_PROGRAM stands for the
desktop entry: it hands the link to the running Corvana). With CORVANA_E2E_HAND_OVER_OWN_URLS set, a
qvxb: link it is given (the menu-bar helper's) goes to Corvana the same way.
"""
import html.parser
import os
import subprocess
import sys
import urllib.error
import urllib.parse
import urllib.request


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            href = dict(attrs).get("href")
            if href:
                self.links.append(href)


def fetch(opener, url):
    """The status, headers and body of a GET, redirects not followed."""
    try:
        with opener.open(url, timeout=10) as answer:
            return answer.status, answer.headers, answer.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read().decode("utf-8", "replace")


def main():
    url = sys.argv[1]
    with open(os.environ["CORVANA_E2E_OPENED"], "a") as opened:
        opened.write(url + "\n")
    opener = urllib.request.build_opener(NoRedirect)
    parts = urllib.parse.urlsplit(url)
    # The desktop's handler for qvxb: links, where a road asks for it (CORVANA_E2E_HAND_OVER_OWN_URLS):
    # the link goes to Corvana as a desktop entry would hand it over.
    if parts.scheme == "qvxb" and os.environ.get("CORVANA_E2E_HAND_OVER_OWN_URLS"):
        return subprocess.call([os.environ["CORVANA_PROGRAM"], url])
    if parts.path == "/desktop/corvana-fblive/index.html":
        origin = os.environ.get("CORVANA_SIM_PAGES_ORIGIN")
        if parts.scheme != "https" or not origin:
            print("browser: the start page is not an https page of the simulated service", file=sys.stderr)
            return 1
        status, _, _ = fetch(opener, origin + parts.path + "?" + parts.query)
        if status != 200:
            print(f"browser: the live stream's start page answered {status}", file=sys.stderr)
            return 1
        return 0
    user = os.environ.get("CORVANA_E2E_SSO_USER")
    if not user or "/v1/sso/idp" not in parts.path:
        return 0
    status, _, page = fetch(opener, url)
    if status != 200:
        print(f"browser: the sign-in page answered {status}", file=sys.stderr)
        return 1
    links = Links()
    links.feed(page)
    wanted = [link for link in links.links
              if user in urllib.parse.parse_qs(urllib.parse.urlsplit(link).query).get("username", [])]
    if not wanted:
        print(f"browser: the sign-in page offers no link for {user}", file=sys.stderr)
        return 1
    status, headers, _ = fetch(opener, urllib.parse.urljoin(url, wanted[0]))
    location = headers.get("Location") if headers else None
    if status != 302 or not location:
        print(f"browser: signing in as {user} answered {status}", file=sys.stderr)
        return 1
    return subprocess.call([os.environ["CORVANA_PROGRAM"], location])


if __name__ == "__main__":
    sys.exit(main())
