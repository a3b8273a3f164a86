#!/usr/bin/env bash
# Builds the page and the installable site and serves build/web/ on this machine alone, at
# http://127.0.0.1:8000 (PORT chooses another port), until interrupted. The page needs no server:
# opened from disk it works the same.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${web_packages[@]}"

configure_and_build web web_page web_site
port=${PORT:-8000}
echo "The program: http://127.0.0.1:$port/monte-carlo-pi.html"
echo "As an installable web app: http://127.0.0.1:$port/site/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
