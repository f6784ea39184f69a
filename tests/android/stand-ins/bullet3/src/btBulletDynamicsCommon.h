// Bullet's headers are here in the real sources.
