#include "InterferenceTypes.h"

#include "GridTypes.h"

void registerInterferenceMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<CGPSDataHelper::eITBDataSource>("CGPSDataHelper::eITBDataSource");
        qRegisterMetaType<CGPSDataHelper::eITBFrequencyType>("CGPSDataHelper::eITBFrequencyType");
        qRegisterMetaType<CGPSDataHelper::eITBFFTSize>("CGPSDataHelper::eITBFFTSize");
        qRegisterMetaType<CGPSDataHelper::eGNSSFrequencyBand>("CGPSDataHelper::eGNSSFrequencyBand");
        qRegisterMetaType<CGPSDataHelper::eSatSystem>("CGPSDataHelper::eSatSystem");
        qRegisterMetaType<CGPSDataHelper::eItFrontEndFreqBands>("CGPSDataHelper::eItFrontEndFreqBands");
        qRegisterMetaType<CGPSDataHelper::eItFrontMode>("CGPSDataHelper::eItFrontMode");
        qRegisterMetaType<CGPSDataHelper::eGraphOptions>("CGPSDataHelper::eGraphOptions");
        qRegisterMetaType<GRIDSquaredTileSize>("GRIDSquaredTileSize");
        qRegisterMetaType<BandInterferenceStatus>("BandInterferenceStatus");
        qRegisterMetaType<FilterStatusMap>("FilterStatusMap");
        qRegisterMetaType<FilterSwitchMap>("FilterSwitchMap");
        qRegisterMetaType<SupportedSystemsMap>("SupportedSystemsMap");
        qRegisterMetaType<SentCommandsMap>("SentCommandsMap");
        qRegisterMetaType<FilterList>("FilterList");
        qRegisterMetaType<DigitalPathMap>("DigitalPathMap");
        qRegisterMetaType<HdrStatusMap>("HdrStatusMap");
        qRegisterMetaType<DataSourceList>("DataSourceList");
        qRegisterMetaType<CProgFilterBank>("CProgFilterBank");
        qRegisterMetaType<QVector<qreal>>("QVector<qreal>");
        return true;
    }();
    Q_UNUSED(registered);
}
