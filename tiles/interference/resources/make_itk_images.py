#!/usr/bin/env python3
"""Draws the interference toolkit's icons (PNG): a spectrum trace with one
sharp interference peak over a base line, white for coloured footers and
title bars, black for the yellow (filtered) look.
Run from the repository root: python3 tiles/interference/resources/make_itk_images.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "itk")


def spectrum(c, colour):
    c.line(3, 23, 25, 23, 1.8, colour)
    c.polyline([(3, 19), (7, 18), (10, 19), (12, 17), (14, 5), (16, 17), (18, 18), (21, 17), (25, 19)],
               2.0, colour)


make_icons.icon("InterferenceFull.png", lambda c: spectrum(c, (255, 255, 255)), 28)
make_icons.icon("InterferenceLarge.png", lambda c: spectrum(c, (255, 255, 255)), 28)
make_icons.icon("InterferenceLarge_Black.png", lambda c: spectrum(c, (0, 0, 0)), 28)
