/*
 * Constructs a proxy from its registry name and initial data.
 */
#include "Proxy.h"

Proxy::Proxy(QString name, QVariant data) : m_data(std::move(data)), m_name(std::move(name)) {}
