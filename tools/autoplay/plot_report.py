#!/usr/bin/env python3
"""Plots of an autoplay report folder: win rate and duration per level for each skill, and
the coins over the campaign. Reads levels.csv; writes win_rate.png, duration.png, coins.png.

    python3 tools/autoplay/plot_report.py REPORT_DIR

Exit code 3 when matplotlib is not installed (the game then says the plots were skipped).
"""
import csv
import os
import sys

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    sys.exit(3)

SKILL_ORDER = ["novice", "average", "expert"]
COLOURS = {"novice": "#d95f02", "average": "#7570b3", "expert": "#1b9e77"}


def read_rows(folder):
    with open(os.path.join(folder, "levels.csv"), newline="") as f:
        return list(csv.DictReader(f))


def by_skill(rows):
    skills = {}
    for r in rows:
        skills.setdefault(r["skill"], []).append(r)
    return sorted(skills.items(), key=lambda kv: SKILL_ORDER.index(kv[0]) if kv[0] in SKILL_ORDER else 99)


def save(fig, folder, name):
    fig.tight_layout()
    # No date in the file, so the same report draws the same pictures.
    fig.savefig(os.path.join(folder, name), dpi=100, metadata={"Software": None})
    plt.close(fig)


def plot_win_rate(groups, folder):
    fig, ax = plt.subplots(figsize=(12, 4))
    width = 0.8 / max(1, len(groups))
    for i, (skill, rows) in enumerate(groups):
        levels = [int(r["level"]) for r in rows]
        won = [1.0 if r["result"] == "won" else 0.0 for r in rows]
        ax.bar([lv + (i - (len(groups) - 1) / 2) * width for lv in levels], won, width=width, label=skill,
               color=COLOURS.get(skill))
    ax.set_xlabel("level")
    ax.set_ylabel("won")
    ax.set_ylim(0, 1.1)
    ax.set_title("Win per level and skill")
    ax.legend()
    save(fig, folder, "win_rate.png")


def plot_duration(groups, folder):
    fig, ax = plt.subplots(figsize=(12, 4))
    for skill, rows in groups:
        ax.plot([int(r["level"]) for r in rows], [float(r["seconds"]) for r in rows], marker="o", markersize=3,
                label=skill, color=COLOURS.get(skill))
    ax.set_xlabel("level")
    ax.set_ylabel("simulated seconds")
    ax.set_title("Duration per level")
    ax.legend()
    save(fig, folder, "duration.png")


def plot_coins(groups, folder):
    fig, ax = plt.subplots(figsize=(12, 4))
    for skill, rows in groups:
        purse, points = 0, []
        for r in rows:
            purse += int(r["coins_earned"]) - int(r["coins_spent"])
            points.append(purse)
        ax.plot([int(r["level"]) for r in rows], points, label=skill, color=COLOURS.get(skill))
    ax.set_xlabel("level")
    ax.set_ylabel("coins earned less coins spent")
    ax.set_title("Coins over the campaign")
    ax.legend()
    save(fig, folder, "coins.png")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    groups = by_skill(read_rows(folder))
    plot_win_rate(groups, folder)
    plot_duration(groups, folder)
    plot_coins(groups, folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
