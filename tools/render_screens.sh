#!/usr/bin/env bash
# Renders, through the scenario driver, in both languages on each device profile (desktop 160
# DPI, android 240, iphone 320): the language, home, tours and information screens; the map (at
# fit scale, zoomed in, on each tour, with the arrival prompt, on the trail with the next-site
# bar, the walked track and the centre button); the full-screen viewer (an upright and a turned
# picture, the comment editor) and the upload screen; on the iPhone the gallery, on Android the
# in-app camera (live and captured); on the phones the site pages and the reward of the Crane
# Mire Loop walked to its end (the desktop's simulation walks by itself).
# usage: tools/render_screens.sh [BUILD_DIR] [OUT_DIR]
# Pictures land in OUT_DIR as <profile>-<language>-<screen>.png. The runs go six at a time
# (RENDER_JOBS sets another number).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=$(mkdir -p "${2:-$build/screens}" && cd "${2:-$build/screens}" && pwd)
vildra="$build/vildra"
[ -x "$vildra" ] || { echo "render_screens: no app at $vildra; build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# language id | row to tap | home entry for the tours | first tour | information heading | "of" | pictures button | camera button
languages=(
  "english|English|Trails|The Shore Trail|Welcome to Lindmora!|of|Pics|Camera"
  "swedish|Svenska|Turer|Strandstigen|Välkommen till Lindmora!|av|Bilder|Kamera"
)
pictures="$here/tests/scenarios/fixtures"
# language id | home entry for the map | toolbar's tours button | the four tours | Close | the site at the summit
map_texts=(
  "english|Map|Tours|The Shore Trail|The Crane Mire Loop|The Sandviken Loop|Round Lindmora|Close|The summit of Lindmoraberget"
  "swedish|Kartan|Turer|Strandstigen|Tranmyrslingan|Sandviksslingan|Lindmora runt|Stäng|Lindmorabergets topp"
)
failed="$work/failed"
: >"$failed"
# Runs scenarios in turn on one fresh data dir, in the background with at most `parallel` runs
# at a time (each waits on real timers, so a crowded machine would only make them slower).
parallel=${RENDER_JOBS:-6}
run() { # run NAME DEVICE SCENARIO...
  local name=$1 device=$2
  shift 2
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  (
    for part in "$@"; do
      if ! (cd "$work" && "$vildra" --scenario "$part" --device "$device" --data-dir "$work/data-$name" >"$work/$name.log" 2>&1); then
        { echo "render_screens: $name ($(basename "$part")) failed:"; cat "$work/$name.log"; } >>"$failed"
        exit 1
      fi
    done
  ) &
}
for device in desktop android iphone; do
  for entry in "${languages[@]}"; do
    IFS='|' read -r lang row tours tour heading of pics camera <<<"$entry"
    name="$device-$lang"
    scenario="$work/$name.json"
    cat >"$scenario" <<JSON
[
  {"waitForText": "Välj språk / Choose Language", "timeout": 10000},
  {"wait": 300},
  {"screenshot": "$out/$name-language.png"},
  {"tapText": "$row"},
  {"waitForText": "$tours", "timeout": 8000},
  {"wait": 700},
  {"screenshot": "$out/$name-home.png"},
  {"tapText": "$tours"},
  {"waitForText": "$tour", "timeout": 8000},
  {"wait": 700},
  {"screenshot": "$out/$name-tours.png"},
  {"tap": "infoButton"},
  {"waitForText": "$heading", "timeout": 8000},
  {"wait": 700},
  {"screenshot": "$out/$name-info.png"}
]
JSON
    # A later start of the same app: two imported pictures in the viewer (with its comment
    # editor and the upload screen), then the gallery on the iPhone, the in-app camera on Android.
    gallery=""
    if [ "$device" = android ]; then
      gallery=',
  {"cameraFrame": "'"$pictures/portrait.jpg"'"},
  {"tapText": "'"$camera"'"},
  {"wait": 1500},
  {"expectObject": "btnImageCapture"},
  {"screenshot": "'"$out/$name-camera-live.png"'"},
  {"tap": "btnImageCapture"},
  {"wait": 800},
  {"expectObject": "btnSave"},
  {"screenshot": "'"$out/$name-camera-captured.png"'"}'
    fi
    if [ "$device" = iphone ]; then
      gallery=',
  {"tapText": "'"$pics"'"},
  {"waitForText": "Pictures", "timeout": 8000},
  {"wait": 700},
  {"screenshot": "'"$out/$name-gallery.png"'"}'
    fi
    cat >"$work/$name-pictures.json" <<JSON
[
  {"waitForText": "$tours", "timeout": 10000},
  {"importPicture": "$pictures/portrait.jpg"},
  {"waitForText": "1 $of 1", "timeout": 8000},
  {"wait": 700},
  {"screenshot": "$out/$name-viewer-portrait.png"},
  {"tap": "View Comment"},
  {"wait": 500},
  {"screenshot": "$out/$name-viewer-comment.png"},
  {"tap": "closeButton"},
  {"waitForText": "1 $of 1", "timeout": 8000},
  {"tap": "Upload"},
  {"wait": 900},
  {"screenshot": "$out/$name-upload-info.png"},
  {"back": true},
  {"waitForText": "1 $of 1", "timeout": 8000},
  {"back": true},
  {"waitForText": "$tours", "timeout": 8000},
  {"importPicture": "$pictures/turned.jpg"},
  {"waitForText": "1 $of 1", "timeout": 8000},
  {"wait": 700},
  {"screenshot": "$out/$name-viewer-turned.png"},
  {"back": true},
  {"waitForText": "$tours", "timeout": 8000}$gallery
]
JSON
    run "$name" "$device" "$scenario" "$work/$name-pictures.json"
  done
done
# The map. A phone is walked by "position" steps; the desktop has no sensor, so its position
# simulation puts the visitor on a site at once and the prompt comes first.
for device in desktop android iphone; do
  for entry in "${map_texts[@]}"; do
    IFS='|' read -r lang map toursButton t1 t2 t3 t4 close summit <<<"$entry"
    name="$device-$lang"
    row=English; [ "$lang" = swedish ] && row=Svenska
    scenario="$work/$name-map.json"
    if [ "$device" = desktop ]; then
      arrival='{"waitForText": "'"$close"'", "timeout": 8000},
  {"wait": 500},
  {"screenshot": "'"$out/$name-map-prompt.png"'"},
  {"tapText": "'"$close"'"},
  {"wait": 500},
  {"screenshot": "'"$out/$name-map-fit.png"'"},'
      # Each tour's map finds one of its sites at once as well.
      settle='{"waitForText": "'"$close"'", "timeout": 8000},
  {"tapText": "'"$close"'"},
  {"wait": 500},'
    else
      settle='{"wait": 900},'
      arrival='{"position": {"latitude": 60.4185, "longitude": 14.7700}},
  {"wait": 3500},
  {"screenshot": "'"$out/$name-map-fit.png"'"},
  {"position": {"latitude": 60.4236448, "longitude": 14.746145}},
  {"waitForText": "'"$summit"'", "timeout": 5000},
  {"wait": 300},
  {"screenshot": "'"$out/$name-map-prompt.png"'"},
  {"tapText": "'"$close"'"},
  {"wait": 300},'
    fi
    cat >"$scenario" <<JSON
[
  {"waitForText": "Välj språk / Choose Language", "timeout": 10000},
  {"tapText": "$row"},
  {"waitForText": "$map", "timeout": 8000},
  {"tapText": "$map"},
  {"wait": 700},
  $arrival
  {"pinch": {"scale": 3, "y": 190}},
  {"wait": 400},
  {"screenshot": "$out/$name-map-zoomed.png"},
  {"tapText": "$toursButton"},
  {"waitForText": "$t1", "timeout": 8000},
  {"tapText": "$t1"},
  $settle
  {"screenshot": "$out/$name-map-tour1.png"},
  {"tapText": "$toursButton"},
  {"waitForText": "$t2", "timeout": 8000},
  {"tapText": "$t2"},
  $settle
  {"screenshot": "$out/$name-map-tour2.png"},
  {"tapText": "$toursButton"},
  {"waitForText": "$t3", "timeout": 8000},
  {"tapText": "$t3"},
  $settle
  {"screenshot": "$out/$name-map-tour3.png"},
  {"tapText": "$toursButton"},
  {"waitForText": "$t4", "timeout": 8000},
  {"tapText": "$t4"},
  $settle
  {"screenshot": "$out/$name-map-tour4.png"}
]
JSON
    run "$name-map" "$device" "$scenario"
  done
done
# The site pages (one without pictures, one with two) and the reward: the Crane Mire Loop walked
# site by site, each marked complete.
# language id | row | trails entry | the tour | Read more | Waiting text
site_texts=(
  "english|English|Trails|The Crane Mire Loop|Read more|Waiting for Location..."
  "swedish|Svenska|Turer|Tranmyrslingan|Läs mer|Väntar på plats..."
)
crane_sites=("80 60.4289016 14.7955828" "60 60.4270986 14.7909443" "26 60.4258718 14.7873198"
             "25 60.4247962 14.7884891" "61 60.4220029 14.7935921" "62 60.4223638 14.7947521")
for device in android iphone; do
  for entry in "${site_texts[@]}"; do
    IFS='|' read -r lang row trails tour readMore waiting <<<"$entry"
    name="$device-$lang"
    scenario="$work/$name-sites.json"
    {
      echo '['
      echo '  {"waitForText": "Välj språk / Choose Language", "timeout": 10000},'
      echo "  {\"tapText\": \"$row\"}, {\"waitForText\": \"$trails\", \"timeout\": 8000},"
      echo "  {\"tapText\": \"$trails\"}, {\"waitForText\": \"$tour\", \"timeout\": 8000},"
      echo "  {\"tapText\": \"$tour\"}, {\"wait\": 700},"
      for site in "${crane_sites[@]}"; do
        read -r id lat lon <<<"$site"
        echo "  {\"position\": {\"latitude\": $lat, \"longitude\": $lon}},"
        echo "  {\"waitForText\": \"$readMore\", \"timeout\": 5000}, {\"tapText\": \"$readMore\"},"
        echo "  {\"waitForNoText\": \"$readMore\", \"timeout\": 5000},"
        case $id in
          80) echo "  {\"waitForNoText\": \"$waiting\", \"timeout\": 8000}, {\"screenshot\": \"$out/$name-site-no-pictures.png\"}," ;;
          25) echo "  {\"waitForNoText\": \"$waiting\", \"timeout\": 8000}, {\"wait\": 300}, {\"screenshot\": \"$out/$name-site-pictures.png\"}," ;;
        esac
        echo '  {"scrollTo": "completeButton"}, {"tap": "completeButton"}, {"wait": 700},'
      done
      echo "  {\"waitForNoText\": \"$waiting\", \"timeout\": 8000},"
      echo "  {\"screenshot\": \"$out/$name-reward.png\"}"
      echo ']'
    } >"$scenario"
    run "$name-sites" "$device" "$scenario"
  done
done
# On the trail: the first tour walked toward its first site (the bar, the accuracy circle, the
# track), centred, and the next site after the first. The desktop's simulation puts the visitor
# on a site at once.
for device in desktop android iphone; do
  for entry in "${languages[@]}"; do
    IFS='|' read -r lang row tours tour heading of pics camera <<<"$entry"
    close=Close; [ "$lang" = swedish ] && close="Stäng"
    name="$device-$lang"
    if [ "$device" = desktop ]; then
      walk='{"waitForText": "'"$close"'", "timeout": 8000},
  {"tapText": "'"$close"'"},
  {"wait": 500},
  {"screenshot": "'"$out/$name-map-trail.png"'"},
  {"tap": "centreButton"},
  {"wait": 300},
  {"screenshot": "'"$out/$name-map-trail-centred.png"'"}'
    else
      walk='{"position": {"latitude": 60.4120, "longitude": 14.7640, "accuracy": 25}},
  {"position": {"latitude": 60.4127, "longitude": 14.7650, "accuracy": 12}},
  {"position": {"latitude": 60.4134, "longitude": 14.7658, "accuracy": 8}},
  {"wait": 3500},
  {"screenshot": "'"$out/$name-map-trail.png"'"},
  {"tap": "centreButton"},
  {"wait": 300},
  {"screenshot": "'"$out/$name-map-trail-centred.png"'"},
  {"position": {"latitude": 60.4139847, "longitude": 14.7663367, "accuracy": 8}},
  {"waitForText": "'"$close"'", "timeout": 5000},
  {"tapText": "'"$close"'"},
  {"wait": 300},
  {"screenshot": "'"$out/$name-map-trail-next.png"'"}'
    fi
    cat >"$work/$name-trail.json" <<JSON
[
  {"waitForText": "Välj språk / Choose Language", "timeout": 10000},
  {"tapText": "$row"},
  {"waitForText": "$tours", "timeout": 8000},
  {"tapText": "$tours"},
  {"waitForText": "$tour", "timeout": 8000},
  {"tapText": "$tour"},
  {"wait": 900},
  $walk
]
JSON
    run "$name-trail" "$device" "$work/$name-trail.json"
  done
done
wait
ls "$out"/*.png 2>/dev/null | wc -l | xargs echo "render_screens: pictures in $out:"
if [ -s "$failed" ]; then
  cat "$failed" >&2
  exit 1
fi
