"""The balance lab's report: one self-contained HTML page (the plots are PNGs written into it)
made from a lab folder's merged samples with Debian's matplotlib.

A side B (--compare) is drawn beside A on every plot; where the two differ by more than chance
among this many players would give (a two-sided test at 1 %), the plot marks it: red spans on
the time plots, a red star over a level's bars, a red row in the table.
"""

import base64
import html
import io
import json
import math
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)
import numpy as np  # noqa: E402

COLOURS = {"a": "#1f5fa8", "b": "#d9731a"}
MARK = "#c0392b"
# |z| beyond this is marked: a two-sided 1 % test.
Z_MARKED = 2.576
UPGRADE_KINDS = [("ninja_levelups", "ninja levels"), ("dart_levelups", "dart levels"),
                 ("ultimate_upgrades", "ultimates"), ("skill_rerolls", "skill rerolls")]


class Side:
    """One side's samples as arrays of players x minutes."""

    def __init__(self, name, rows, minutes):
        self.name = name
        players = sorted({row["player"] for row in rows})
        self.players = len(players)
        at = {player: i for i, player in enumerate(players)}
        self.minutes = minutes
        fields = ["highest_level", "level", "coins", "earned", "spent", "fails", "videos",
                  "ultimates", "levels_cleared"] + [kind for kind, _ in UPGRADE_KINDS]
        self.series = {field: np.zeros((self.players, minutes)) for field in fields}
        # Per level: seconds spent, clears and fails, per player.
        self.level_seconds, self.cleared, self.failed = {}, {}, {}
        for row in rows:
            p, m = at[row["player"]], row["minute"] - 1
            if m >= minutes:
                continue
            for field in fields:
                self.series[field][p, m] = row[field]
            for level, tally in row["levels"].items():
                level = int(level)
                for into, key in ((self.level_seconds, "seconds"), (self.cleared, "cleared"),
                                  (self.failed, "failed")):
                    into.setdefault(level, np.zeros(self.players))[p] += tally[key]

    def band(self, field):
        values = self.series[field]
        return (np.percentile(values, 10, axis=0), np.median(values, axis=0),
                np.percentile(values, 90, axis=0))

    def levels(self):
        return sorted(set(self.level_seconds) | set(self.failed))


def welch_z(a, b):
    """The difference of two samples' means over its standard error (0 when both are flat and
    equal)."""
    difference = np.mean(b, axis=0) - np.mean(a, axis=0)
    error = np.sqrt(np.var(a, axis=0, ddof=1) / len(a) + np.var(b, axis=0, ddof=1) / len(b)) \
        if len(a) > 1 and len(b) > 1 else np.zeros_like(difference)
    with np.errstate(divide="ignore", invalid="ignore"):
        z = np.where(error > 0, difference / np.where(error > 0, error, 1),
                     np.where(difference != 0, np.inf, 0.0))
    return z


def proportion_z(fails_a, tries_a, fails_b, tries_b):
    if tries_a == 0 or tries_b == 0:
        return 0.0
    pooled = (fails_a + fails_b) / (tries_a + tries_b)
    error = math.sqrt(pooled * (1 - pooled) * (1 / tries_a + 1 / tries_b))
    difference = fails_b / tries_b - fails_a / tries_a
    return difference / error if error > 0 else (math.inf if difference else 0.0)


def png(figure):
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png", dpi=100)
    plt.close(figure)
    return buffer.getvalue()


def mark_spans(axis, hours, marked):
    """Red spans under the minutes where the sides differ."""
    start = None
    step = hours[1] - hours[0] if len(hours) > 1 else 1 / 60
    for i, flag in enumerate(list(marked) + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            axis.axvspan(hours[start] - step / 2, hours[i - 1] + step / 2, color=MARK, alpha=0.12,
                         lw=0)
            start = None


def time_plot(sides, field, title, ylabel):
    figure, axis = plt.subplots(figsize=(7.2, 3.6), layout="constrained")
    hours = (np.arange(sides[0].minutes) + 1) / 60
    for side in sides:
        low, mid, high = side.band(field)
        axis.fill_between(hours, low, high, color=COLOURS[side.name], alpha=0.18, lw=0,
                          label=f"{side.name.upper()} 10–90 %")
        axis.plot(hours, mid, color=COLOURS[side.name], lw=2, label=f"{side.name.upper()} median")
    marked = 0
    if len(sides) == 2:
        flags = np.abs(welch_z(sides[0].series[field], sides[1].series[field])) > Z_MARKED
        mark_spans(axis, hours, flags)
        marked = int(flags.sum())
    axis.set_title(title)
    axis.set_xlabel("game hours")
    axis.set_ylabel(ylabel)
    axis.grid(alpha=0.3)
    axis.legend(loc="upper left", fontsize=8)
    return png(figure), marked


def level_bars(sides, values_of, title, ylabel, significance=None):
    """One bar per side per level; `values_of(side, level)` gives the bar's height."""
    levels = sorted(set().union(*[side.levels() for side in sides]))
    figure, axis = plt.subplots(figsize=(7.2, 3.6), layout="constrained")
    width = 0.8 / len(sides)
    tops = np.zeros(len(levels))
    for i, side in enumerate(sides):
        heights = np.array([values_of(side, level) for level in levels])
        tops = np.maximum(tops, heights)
        axis.bar(np.array(levels) + (i - (len(sides) - 1) / 2) * width, heights, width,
                 color=COLOURS[side.name], label=side.name.upper())
    marked = []
    if significance and len(sides) == 2:
        for level, top in zip(levels, tops):
            if abs(significance(level)) > Z_MARKED:
                axis.text(level, top, "*", color=MARK, ha="center", va="bottom", fontsize=14,
                          fontweight="bold")
                marked.append(level)
    axis.set_title(title)
    axis.set_xlabel("level")
    axis.set_ylabel(ylabel)
    axis.grid(alpha=0.3, axis="y")
    axis.legend(loc="upper left", fontsize=8)
    return png(figure), marked


def fail_rate(side, level):
    fails = side.failed.get(level, np.zeros(1)).sum()
    tries = fails + side.cleared.get(level, np.zeros(1)).sum()
    return fails / tries if tries else 0.0


def tries_of(side, level):
    fails = side.failed.get(level, np.zeros(1)).sum()
    return fails, fails + side.cleared.get(level, np.zeros(1)).sum()


def minutes_at(side, level):
    seconds = side.level_seconds.get(level, np.zeros(1))
    reached = np.count_nonzero(seconds)
    return seconds.sum() / reached / 60 if reached else 0.0


def upgrades_plot(sides):
    figure, axis = plt.subplots(figsize=(7.2, 3.6), layout="constrained")
    hours = (np.arange(sides[0].minutes) + 1) / 60
    styles = ["-", "--"]
    tones = ["#2e7d32", "#6a1b9a", "#b71c1c", "#455a64"]
    for s, side in enumerate(sides):
        for (kind, label), tone in zip(UPGRADE_KINDS, tones):
            axis.plot(hours, side.series[kind].mean(axis=0), styles[s], color=tone, lw=1.8,
                      label=f"{label} ({side.name.upper()})")
    axis.set_title("Upgrades bought: mean per player, counted up")
    axis.set_xlabel("game hours")
    axis.set_ylabel("purchases")
    axis.grid(alpha=0.3)
    axis.legend(loc="upper left", fontsize=7, ncol=len(sides))
    return png(figure)


def videos_plot(sides):
    figure, axis = plt.subplots(figsize=(7.2, 3.2), layout="constrained")
    hours = sides[0].minutes // 60 + (1 if sides[0].minutes % 60 else 0)
    width = 0.8 / len(sides)
    for i, side in enumerate(sides):
        videos = side.series["videos"]
        per_hour = []
        for hour in range(hours):
            end = min((hour + 1) * 60, side.minutes) - 1
            start = videos[:, hour * 60 - 1] if hour > 0 else np.zeros(side.players)
            length = (end + 1 - hour * 60) / 60
            per_hour.append(((videos[:, end] - start) / length).mean())
        axis.bar(np.arange(hours) + 1 + (i - (len(sides) - 1) / 2) * width, per_hour, width,
                 color=COLOURS[side.name], label=side.name.upper())
    axis.set_title("Rewarded videos watched per hour, mean per player")
    axis.set_xlabel("game hour")
    axis.set_ylabel("videos")
    axis.set_xticks(np.arange(hours) + 1)
    axis.grid(alpha=0.3, axis="y")
    axis.legend(loc="upper left", fontsize=8)
    return png(figure)


# The table's rows: a field's value at the end (the highest level) or per game hour.
HEADLINES = [
    ("highest_level", "highest level reached"),
    ("levels_cleared", "levels cleared per hour"),
    ("fails", "runs failed per hour"),
    ("earned", "coins collected per hour"),
    ("spent", "coins spent per hour"),
    ("videos", "videos per hour"),
    ("ultimates", "ultimates fired per hour"),
]


def headline_rows(sides, hours):
    rows = []
    for field, label in HEADLINES:
        per_player = [side.series[field][:, -1] / (1 if field == "highest_level" else hours)
                      for side in sides]
        cells = [f"{np.median(values):,.1f} <small>({np.percentile(values, 10):,.0f}–"
                 f"{np.percentile(values, 90):,.0f})</small>" for values in per_player]
        marked = False
        if len(sides) == 2:
            z = float(welch_z(per_player[0][:, None], per_player[1][:, None])[0])
            difference = np.mean(per_player[1]) - np.mean(per_player[0])
            marked = abs(z) > Z_MARKED
            cells.append(f"{'▲' if difference > 0 else '▼' if difference < 0 else ''} "
                         f"{difference:+,.1f}")
        rows.append((label, cells, marked))
    return rows


def table_changes(plan):
    """The lines of side B's tables that differ from A's, as (file, line, a, b)."""
    if "b" not in plan["sides"]:
        return []
    changes = []
    tables_a, tables_b = plan["sides"]["a"]["tables"], plan["sides"]["b"]["tables"]
    for name in tables_a:
        a, b = tables_a[name], tables_b.get(name, [])
        for i in range(max(len(a), len(b))):
            left = a[i] if i < len(a) else ""
            right = b[i] if i < len(b) else ""
            if left != right:
                changes.append((name, i + 1, left, right))
    return changes


def load(out):
    with open(os.path.join(out, "lab.json"), encoding="utf-8") as text:
        plan = json.load(text)
    with open(os.path.join(out, "summary.json"), encoding="utf-8") as text:
        summary = json.load(text)
    rows = {name: [] for name in plan["sides"]}
    with open(os.path.join(out, "samples.jsonl"), encoding="utf-8") as text:
        for line in text:
            row = json.loads(line)
            rows[row["side"]].append(row)
    minutes = round(plan["hours"] * 60)
    return plan, summary, [Side(name, rows[name], minutes) for name in sorted(rows)]


def figure_html(title, data, note=""):
    encoded = base64.b64encode(data).decode("ascii")
    return (f'<figure><img alt="{html.escape(title)}" src="data:image/png;base64,{encoded}">'
            f"<figcaption>{note}</figcaption></figure>")


def write(out):
    plan, summary, sides = load(out)
    hours = plan["hours"]
    figures = []
    plots_folder = os.path.join(out, "plots")
    os.makedirs(plots_folder, exist_ok=True)

    def keep(name, title, data, note=""):
        with open(os.path.join(plots_folder, name + ".png"), "wb") as file:
            file.write(data)
        figures.append(figure_html(title, data, note))

    def marked_note(count):
        if len(sides) < 2:
            return ""
        return (f'<span class="mark">{count} minute(s) marked</span> where B differs from A'
                if count else "no minute where B differs from A beyond chance")

    data, marked = time_plot(sides, "highest_level", "Level reached", "highest level so far")
    keep("level", "Level reached", data, marked_note(marked))
    data, marked = time_plot(sides, "coins", "Coins held", "coins")
    keep("coins", "Coins held", data, marked_note(marked))

    def rate_difference(level):
        return proportion_z(*tries_of(sides[0], level), *tries_of(sides[1], level))

    data, walls = level_bars(sides, fail_rate, "Fail rate per level: where the walls are",
                             "runs failed / runs that reached it", rate_difference)
    note = ("levels whose fail rate differs between A and B: " +
            ", ".join(map(str, walls))) if walls else ""
    keep("fail_rate", "Fail rate per level", data, f'<span class="mark">{note}</span>')

    def time_difference(level):
        a = sides[0].level_seconds.get(level, np.zeros(sides[0].players))
        b = sides[1].level_seconds.get(level, np.zeros(sides[1].players))
        a, b = a[a > 0], b[b > 0]
        if len(a) < 2 or len(b) < 2:
            return 0.0
        return float(welch_z(a[:, None], b[:, None])[0])

    data, slower = level_bars(sides, minutes_at, "Time spent per level",
                              "game minutes per player who reached it", time_difference)
    note = ("levels whose time differs between A and B: " + ", ".join(map(str, slower))
            ) if slower else ""
    keep("level_time", "Time spent per level", data, f'<span class="mark">{note}</span>')
    keep("upgrades", "Upgrades bought", upgrades_plot(sides))
    keep("videos", "Videos watched per hour", videos_plot(sides))

    headers = "".join(f"<th>{side.name.upper()}</th>" for side in sides)
    if len(sides) == 2:
        headers += "<th>B − A</th>"
    table = "".join(
        f'<tr class="{"mark" if marked else ""}"><td>{label}</td>' +
        "".join(f"<td>{cell}</td>" for cell in cells) + "</tr>"
        for label, cells, marked in headline_rows(sides, hours))
    described = "".join(
        f"<li><b>{name.upper()}</b>: tables <code>{html.escape(side['shown'])}</code>, "
        f"bot {html.escape(side['bot'] or 'default')}, {summary['sides'][name]['players']} "
        "players</li>" for name, side in sorted(plan["sides"].items()))
    changes = table_changes(plan)
    change_list = ""
    if changes:
        shown = changes[:60]
        change_list = "<h2>What B changes in the tables</h2><table class='changes'>" + "".join(
            f"<tr><td>{html.escape(name)}:{line}</td><td class='old'>{html.escape(a)}</td>"
            f"<td class='new'>{html.escape(b)}</td></tr>" for name, line, a, b in shown) + \
            "</table>" + (f"<p>and {len(changes) - len(shown)} more lines</p>"
                          if len(changes) > len(shown) else "")
    cost = summary.get("cost", {})
    page = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Dart Dojo balance lab</title>
<style>
body {{ font: 14px/1.45 sans-serif; margin: 24px auto; max-width: 1500px; color: #222;
       background: #fbfaf7; }}
h1 {{ font-size: 22px; margin-bottom: 4px; }}
h2 {{ font-size: 17px; margin-top: 28px; }}
.grid {{ display: grid; grid-template-columns: repeat(auto-fill, minmax(700px, 1fr)); gap: 12px; }}
figure {{ margin: 0; background: white; border: 1px solid #ddd; padding: 6px; }}
figure img {{ width: 100%; display: block; }}
figcaption {{ font-size: 12px; color: #555; min-height: 1em; }}
table {{ border-collapse: collapse; background: white; }}
td, th {{ border: 1px solid #ddd; padding: 3px 10px; text-align: right; }}
td:first-child {{ text-align: left; }}
tr.mark td, .mark {{ color: {MARK}; font-weight: bold; }}
.changes td {{ text-align: left; font: 12px monospace; }}
.old {{ background: #fdecea; }} .new {{ background: #e8f5e9; }}
</style></head><body>
<h1>Dart Dojo balance lab</h1>
<p>{plan['players']} simulated players per side, {hours:g} game hours each, in sessions of
{plan['session_minutes'][0]}–{plan['session_minutes'][1]} game minutes with gaps of
{plan['gap_hours'][0]:g}–{plan['gap_hours'][1]:g} hours, each on a store of its own; seeds
{plan['first_seed']}–{plan['first_seed'] + plan['players'] - 1}. Bands are the 10–90 % of
players, lines their median. Red marks where B differs from A beyond chance (1 % test).</p>
<ul>{described}</ul>
<table><tr><th>at the end</th>{headers}</tr>{table}</table>
<div class="grid">{''.join(figures)}</div>
{change_list}
<p><small>Played in {cost.get('run_wall_seconds', cost.get('batch_wall_seconds', 0)):,.1f} s
of wall time; merged in {cost.get('merge_seconds', 0):,.2f} s.</small></p>
</body></html>
"""
    path = os.path.join(out, "report.html")
    with open(path + ".tmp", "w", encoding="utf-8") as text:
        text.write(page)
    os.replace(path + ".tmp", path)
    return path
