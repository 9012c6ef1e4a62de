/*
 * Holds the one shared notices object, built on first use.
 */
#include "CMainWindowNotices.h"

CMainWindowNotices* CMainWindowNotices::instance()
{
    static CMainWindowNotices notices;
    return &notices;
}
