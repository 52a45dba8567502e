#pragma once
// The chart of the defence in a small window of its own beside the calculator: the calculator's
// chart of the last recalculation, drawn with the window's painter from the same shapes the
// command line writes as SVG. It follows every recalculation of the window it belongs to.

#include "calculator/defence_chart.h"

#include <QWidget>

class TForm1;

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChartWindow(TForm1 &form);

    // What the chart shows now.
    const DefenceChart &Chart() const { return m_chart; }

    // The drawing's words in the window's language.
    static ChartWords Words();

    // Takes the results the calculator window shows now; a chart that is not shown waits until
    // it is.
    void Follow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TForm1 &m_form;
    DefenceChart m_chart;
    bool m_following = false;  // a Follow is on its way for the labels being written
};
