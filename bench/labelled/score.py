# Scores a run on the typo copies against the labels, and counts the reports
# on the untouched originals.
import json, sys
labels = json.load(open(sys.argv[1])); typo = open(sys.argv[2]).read().split('\n'); orig = open(sys.argv[3]).read().split('\n')
found = set()
for l in typo:
    if ': ' not in l: continue
    loc, w = l.rsplit(': ', 1); parts = loc.rsplit(':', 2)
    found.add((parts[0].rsplit('/', 1)[-1], int(parts[1]), w))
hit = sum(1 for x in labels if (x['file'], x['line'], x['word']) in found)
alarms = sum(1 for l in orig if ': ' in l)
print('recall %d/%d = %.1f%%; reports on untouched originals (false alarms or real misprints): %d' % (hit, len(labels), 100.0 * hit / len(labels), alarms))
