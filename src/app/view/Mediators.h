#pragma once

// Makes every screen's mediator known to the mediator factory under the class name its view
// declares (`mediatedClass`). Called once by the composition root, before any view is made.
void registerMediators();
