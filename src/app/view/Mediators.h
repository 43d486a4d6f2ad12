#pragma once

// Makes every screen's mediator known to the mediator factory under the class name its view
// declares (`mediatedClass`), and the application's hub the one they register in. Called once
// by the composition root (and by tests of screens), before any view is made.
void registerMediators();
