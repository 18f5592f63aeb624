#pragma once

class Report;

/// Where a report goes when it is shown on the screen: the preview window in the
/// program, a recorder in the tests.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;
    virtual void preview(Report &report) = 0;
    virtual void beep() {}
};
