#pragma once

#include <QString>
#include <optional>

class AppContext;

// The report engine as the print list run sees it; the program's engine is
// ProgramReportEngine, and a test can stand in front of it to see every call.
class ReportEngine {
  public:
    virtual ~ReportEngine() = default;
    virtual bool print(const QString& reportFile, const QString& selectionPrefix,
                       std::optional<int> key, int copies, bool collate) = 0;
    virtual bool exportFile(const QString& reportFile, const QString& selectionPrefix,
                            std::optional<int> key, const QString& folder, const QString& extension,
                            const QString& baseName) = 0;
};

// ReportPrint and ReportExport.
class ProgramReportEngine final : public ReportEngine {
  public:
    explicit ProgramReportEngine(AppContext& context) : context_(context) {}
    bool print(const QString& reportFile, const QString& selectionPrefix, std::optional<int> key,
               int copies, bool collate) override;
    bool exportFile(const QString& reportFile, const QString& selectionPrefix,
                    std::optional<int> key, const QString& folder, const QString& extension,
                    const QString& baseName) override;

  private:
    AppContext& context_;
};
