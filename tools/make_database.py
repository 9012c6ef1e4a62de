#!/usr/bin/env python3
"""Writes data/Database.xml, the program's message catalogue.

Each message is one row below: id, name, category, log type, access.
Categories: 0 Position, 1 Measurement, 2 Navigation, 3 Commands, 4 Others.
Run it after editing the table and commit both files.
"""
import os
from xml.sax.saxutils import escape

POS, MEAS, NAV, CMD, OTHER = range(5)
S, A, P, C = "SYNCH", "ASYNCH", "POLLED", "COLLECTION"

MESSAGES = [
    # commands (the receiver's echo of their settings can be requested like a log)
    (1, "LOG", CMD, C, "PUBLIC"),
    (3, "INTERFACEMODE", CMD, C, "PUBLIC"),
    (18, "RESET", CMD, C, "PUBLIC"),
    (19, "SAVECONFIG", CMD, C, "PUBLIC"),
    (36, "UNLOG", CMD, C, "PUBLIC"),
    (38, "UNLOGALL", CMD, C, "PUBLIC"),
    (44, "FIX", CMD, C, "PUBLIC"),
    (173, "POSAVE", CMD, C, "PUBLIC"),
    (379, "INSCOMMAND", CMD, C, "PUBLIC"),
    (383, "SETIMUTOANTOFFSET", CMD, C, "PUBLIC"),
    (475, "SOFTLOADCOMMIT", CMD, C, "PUBLIC"),
    (476, "SOFTLOADRESET", CMD, C, "PUBLIC"),
    (477, "SOFTLOADSREC", CMD, C, "PUBLIC"),
    (493, "PSRDIFFSOURCE", CMD, C, "PUBLIC"),
    (494, "RTKSOURCE", CMD, C, "PUBLIC"),
    (567, "SETIMUORIENTATION", CMD, C, "PUBLIC"),
    (642, "VEHICLEBODYROTATION", CMD, C, "PUBLIC"),
    (652, "SBASCONTROL", CMD, C, "PUBLIC"),
    (676, "SETINSOFFSET", CMD, C, "PUBLIC"),
    (763, "MOVINGBASESTATION", CMD, C, "PUBLIC"),
    (863, "SETINITAZIMUTH", CMD, C, "PUBLIC"),
    (910, "RTKTIMEOUT", CMD, C, "PUBLIC"),
    (951, "RTKNETWORK", CMD, C, "PUBLIC"),
    (1000, "SBASECUTOFF", CMD, C, "PUBLIC"),
    (1001, "SBASTIMEOUT", CMD, C, "PUBLIC"),
    (1071, "APPLYVEHICLEBODYROTATION", CMD, C, "PUBLIC"),
    (1205, "SETIMUTOANTOFFSET2", CMD, C, "PUBLIC"),
    (1214, "ALIGNMENTMODE", CMD, C, "PUBLIC"),
    (1218, "SOFTLOADDATA", CMD, C, "PUBLIC"),
    (1219, "SOFTLOADSETUP", CMD, C, "PUBLIC"),
    (1246, "SERIALCONFIG", CMD, C, "PUBLIC"),
    (1247, "ECHO", CMD, C, "PUBLIC"),
    (1248, "ICOMCONFIG", CMD, C, "PUBLIC"),
    (1260, "GENERATERTKCORRECTIONS", CMD, C, "PUBLIC"),
    (1296, "GENERATEDIFFCORRECTIONS", CMD, C, "PUBLIC"),
    (1383, "SETHEAVEWINDOW", CMD, C, "PUBLIC"),
    (1427, "HEAVEFILTER", CMD, C, "PUBLIC"),
    (1428, "CONNECTIMU", CMD, C, "PUBLIC"),
    (1449, "PSRDIFFSOURCETIMEOUT", CMD, C, "PUBLIC"),
    (1450, "PSRDIFFTIMEOUT", CMD, C, "PUBLIC"),
    (1544, "PPPSEED", CMD, C, "PUBLIC"),
    (1560, "PPPTIMEOUT", CMD, C, "PUBLIC"),
    (1566, "PPPCONVERGEDCRITERIA", CMD, C, "PUBLIC"),
    (1660, "DUALCARDCONFIG", CMD, C, "PUBLIC"),
    (1707, "PPPSOURCE", CMD, C, "PUBLIC"),
    (1733, "ASSIGNLBANDBEAM", CMD, C, "PUBLIC"),
    (1735, "ELEVATIONCUTOFF", CMD, C, "PUBLIC"),
    (1761, "DUALANTENNAHEDRA", CMD, C, "PUBLIC"),
    (1920, "SETINSTRANSLATION", CMD, C, "PUBLIC"),
    (1921, "SETINSROTATION", CMD, C, "PUBLIC"),
    (1944, "SETINSPROFILE", CMD, C, "PUBLIC"),
    (1949, "PPPBASICCONVERGEDCRITERIA", CMD, C, "PUBLIC"),
    (1967, "ITSPECTRALANALYSIS", CMD, C, "PUBLIC"),
    (1999, "ITBANDPASSCONFIG", CMD, C, "PUBLIC"),
    (2000, "ITPROGFILTCONFIG", CMD, C, "PUBLIC"),
    (2039, "ITFRONTENDMODE", CMD, C, "PUBLIC"),
    # position and time
    (42, "BESTPOS", POS, S, "PUBLIC"),
    (47, "PSRPOS", POS, S, "PUBLIC"),
    (101, "TIME", POS, S, "PUBLIC"),
    (172, "AVEPOS", POS, A, "PUBLIC"),
    (174, "PSRDOP", POS, A, "PUBLIC"),
    (1194, "BESTSATS", POS, S, "PUBLIC"),
    (1459, "INSPOSX", POS, S, "PUBLIC"),
    (1465, "INSPVAX", POS, S, "PUBLIC"),
    (971, "HEADING", POS, A, "PUBLIC"),
    (1335, "HEADING2", POS, A, "PUBLIC"),
    (99, "BESTVEL", POS, S, "PUBLIC"),
    # measurements
    (43, "RANGE", MEAS, S, "PUBLIC"),
    (83, "TRACKSTAT", MEAS, S, "PUBLIC"),
    (1043, "SATVIS2", MEAS, S, "PUBLIC"),
    (1201, "LBANDTRACKSTAT", MEAS, S, "PUBLIC"),
    (1968, "PSDFINAL", MEAS, A, "PUBLIC"),
    (1991, "ITFILTTABLE", MEAS, A, "PUBLIC"),
    (2023, "ITPROGFILTBANK", MEAS, A, "PUBLIC"),
    (2065, "ITDETECTSTATUS", MEAS, A, "PUBLIC"),
    (1148, "CHANCONFIGLIST", MEAS, P, "PUBLIC"),
    # navigation data
    (41, "RAWEPHEM", NAV, A, "PUBLIC"),
    (7, "GPSEPHEM", NAV, A, "PUBLIC"),
    (1718, "LBANDBEAMTABLE", NAV, A, "PUBLIC"),
    (1719, "MERIDEXINFO", NAV, A, "PUBLIC"),
    (1729, "MERIDEXSTATUS", NAV, S, "PUBLIC"),
    # differential corrections a base transmits; the ids are the ones the
    # position-mode role detection and the heading pages look for, so a base
    # the program configures is a base it detects
    (117, "RTCM3", MEAS, S, "PUBLIC"),
    (118, "RTCM22", MEAS, S, "PUBLIC"),
    (665, "RTCM23", MEAS, S, "PUBLIC"),
    (667, "RTCM24", MEAS, S, "PUBLIC"),
    (260, "RTCM1819", MEAS, S, "PUBLIC"),
    (107, "RTCM1", MEAS, S, "PUBLIC"),
    (864, "RTCM31", MEAS, S, "PUBLIC"),
    (805, "RTCAOBS2", MEAS, S, "PUBLIC"),
    (1340, "RTCAOBS3", MEAS, S, "PUBLIC"),
    (11, "RTCAREF", MEAS, S, "PUBLIC"),
    (10, "RTCA1", MEAS, S, "PUBLIC"),
    (103, "CMROBS", MEAS, S, "PUBLIC"),
    (882, "CMRGLOOBS", MEAS, S, "PUBLIC"),
    (105, "CMRREF", MEAS, S, "PUBLIC"),
    (768, "RTCM1004", MEAS, S, "PUBLIC"),
    (854, "RTCM1012", MEAS, S, "PUBLIC"),
    (1097, "RTCM1006", MEAS, S, "PUBLIC"),
    (770, "RTCM1008", MEAS, S, "PUBLIC"),
    (1275, "RTCM1033", MEAS, S, "PUBLIC"),
    (1618, "ORVANEXOBS", MEAS, S, "PUBLIC"),
    (1620, "ORVANEXREF", MEAS, S, "PUBLIC"),
    # receiver status and the rest
    (5, "LOGLIST", OTHER, P, "PUBLIC"),
    (37, "VERSION", OTHER, P, "PUBLIC"),
    (72, "PORTSTATS", OTHER, P, "PUBLIC"),
    (93, "RXSTATUS", OTHER, A, "PUBLIC"),
    (128, "RXCONFIG", OTHER, P, "PUBLIC"),
    (757, "INSUPDATE", OTHER, A, "PUBLIC"),
    (963, "HWMONITOR", OTHER, S, "PUBLIC"),
    (1046, "HWCONFIGTABLE", OTHER, P, "DEBUG"),
    (1146, "LOGFILESTATUS", OTHER, A, "PUBLIC"),
    (1235, "SOFTLOADSTATUS", OTHER, A, "PUBLIC"),
    (1329, "MODELFEATURES", OTHER, P, "PUBLIC"),
    # NMEA sentences carry no port and use the compressed style
    (218, "GPGGA", POS, S, "PUBLIC"),
    (221, "GPGSA", POS, S, "PUBLIC"),
    (223, "GPGSV", MEAS, S, "PUBLIC"),
    (225, "GPRMC", POS, S, "PUBLIC"),
    (227, "GPZDA", POS, S, "PUBLIC"),
    (1045, "GPHDT", POS, A, "PUBLIC"),
]
NMEA = {"GPGGA", "GPGSA", "GPGSV", "GPRMC", "GPZDA", "GPHDT"}

# Port names and codes of the LOG command's port field. A port's own code is
# followed by its 31 virtual sub-ports (NAME_1 ... NAME_31).
PORT_CODES = [("NO_PORTS", 0), ("COM1_ALL", 1), ("COM2_ALL", 2), ("COM3_ALL", 3),
              ("THISPORT_ALL", 6), ("FILE_ALL", 7), ("ALL_PORTS", 8), ("XCOM1_ALL", 9),
              ("XCOM2_ALL", 10), ("USB1_ALL", 13), ("USB2_ALL", 14), ("USB3_ALL", 15),
              ("AUX_ALL", 16), ("XCOM3_ALL", 17), ("COM4_ALL", 19), ("ETH1_ALL", 20),
              ("IMU_ALL", 21), ("ICOM1_ALL", 23), ("ICOM2_ALL", 24), ("ICOM3_ALL", 25),
              ("NCOM1_ALL", 26), ("NCOM2_ALL", 27), ("NCOM3_ALL", 28), ("WCOM1_ALL", 30)]
PORTS = [("COM1", 32), ("COM2", 64), ("COM3", 96), ("THISPORT", 192), ("FILE", 224),
         ("XCOM1", 416), ("XCOM2", 672), ("USB1", 1440), ("USB2", 1696), ("USB3", 1952),
         ("XCOM3", 2464), ("COM4", 2976), ("ICOM1", 4000), ("ICOM2", 4256), ("ICOM3", 4512),
         ("NCOM1", 4768), ("NCOM2", 5024), ("NCOM3", 5280), ("ICOM4", 5536), ("WCOM1", 5792),
         ("COM5", 6048), ("COM6", 6304), ("BT1", 6560), ("COM7", 6816), ("COM8", 7072),
         ("COM9", 7328), ("COM10", 7584), ("CCOM1", 7840), ("CCOM2", 8096), ("ICOM5", 9888),
         ("ICOM6", 10144), ("ICOM7", 10400)]


def port_table():
    table = list(PORT_CODES)
    for name, code in PORTS:
        table.append((name, code))
        table.extend((f"{name}_{sub}", code + sub) for sub in range(1, 32))
    return sorted(table, key=lambda entry: entry[1])


def log_params(out):
    out.append("    <Param><ClassId>37</ClassId><ElemId>1</ElemId><TypeId>37</TypeId>"
               "<StorageType>SIMPLE</StorageType><Length>4</Length></Param>")
    out.append("    <Param><ClassId>37</ClassId><ElemId>2</ElemId><TypeId>38</TypeId>"
               "<StorageType>ENUM</StorageType><Length>4</Length>")
    out.append("      <EnumsList>")
    for name, code in port_table():
        out.append(f"        <EValue>{code}</EValue><EDesc/><Enum>{name}</Enum>")
    out.append("      </EnumsList>")
    out.append("    </Param>")


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Tarvik message catalogue. Generated by tools/make_database.py. -->",
           "<MessageDefinitions>"]
    for msg_id, name, category, ether, access in sorted(MESSAGES, key=lambda m: m[0]):
        style = "ZNR4_COMPRESSED_STYLE" if name in NMEA else "ZNR4_MESSAGE_STYLE"
        out.append("  <Message>")
        out.append(f"    <Id>{msg_id}</Id>")
        out.append(f"    <MsgName>{escape(name)}</MsgName>")
        out.append(f"    <EtherType>{ether}</EtherType>")
        out.append(f"    <Category>{category}</Category>")
        out.append(f"    <AccessString>{access}</AccessString>")
        out.append(f"    <MsgStyle>{style}</MsgStyle>")
        out.append("    <Hidden>FALSE</Hidden>")
        if msg_id == 1:
            log_params(out)
        out.append("  </Message>")
    out.append("</MessageDefinitions>")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "data", "Database.xml"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
