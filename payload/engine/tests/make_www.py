"""Writes the file that nginx serves to the engine tests: body version 1 of
the fault server (its TABLE), 3000000 bytes."""
import sys

PERIOD = 65521
table = bytes(((k * 40503 + 977) ^ (k >> 5)) & 0xFF for k in range(PERIOD))
size = 3000000
data = (table * (size // PERIOD + 1))[:size]
with open(sys.argv[1], "wb") as f:
    f.write(data)
