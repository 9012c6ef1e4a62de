#pragma once

#include <QtGlobal>

// A configuration page's side of the shared submission rule: its hold on the
// verdict of the submission it framed. The page's tile counts the submissions
// it is handed (sent) and those judged (every answer in, the save done, or the
// link lost) and hands both counts on with its record; the page is judged by
// that verdict as soon as the record carries it, once, whatever else the page
// is waiting for. GUI thread.
class CSubmissionVerdictWatch
{
public:
    // At framing: the submission is the one after the `sentSoFar` the tile
    // has counted.
    void arm(quint32 sentSoFar) { m_number = sentSoFar + 1; }
    void disarm() { m_number = 0; }
    bool isArmed() const { return m_number != 0; }
    // The tile has taken the framed submission: its verdict decides.
    bool isTracked(quint32 sent) const { return m_number != 0 && sent >= m_number; }
    bool isVerdictIn(quint32 sent, quint32 judged) const { return isTracked(sent) && judged >= m_number; }
    // No tile counts submissions (the record never went through one): the
    // page judges the answers in the record itself. Otherwise only the tile's
    // verdict judges, once.
    static bool judgesByAnswers(quint32 sent) { return sent == 0; }

private:
    quint32 m_number = 0;
};
