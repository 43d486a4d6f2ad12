#include "AccuracyRing.h"

#include <cmath>

double AccuracyRing::radius(double metres, const MapCalibration &calibration)
{
    if (!std::isfinite(metres) || metres <= 0 || !calibration.isValid())
        return 0;
    // Map pixels per metre along the easting; the park's calibration keeps both axes alike.
    const double spanMetres = calibration.bottomRightMetres().x() - calibration.topLeftMetres().x();
    const double perMetre = std::abs(calibration.pixelRect().width() / spanMetres);
    const double r = metres * perMetre;
    return std::isfinite(r) ? r : 0;
}

void AccuracyRing::place(QPointF centre, double radius)
{
    if (!m_item)
        return;
    if (!(radius > 0) || !std::isfinite(centre.x()) || !std::isfinite(centre.y())) {
        hide();
        return;
    }
    m_item->setSize(QSizeF(2 * radius, 2 * radius));
    m_item->setPosition(centre - QPointF(radius, radius));
    m_item->setVisible(true);
}

void AccuracyRing::hide()
{
    if (m_item)
        m_item->setVisible(false);
}
