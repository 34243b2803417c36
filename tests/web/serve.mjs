// `make play-web`: serves the browser build on 127.0.0.1 until stopped, as any static host would.
//
//   node serve.mjs SITE_FOLDER [PORT]
import path from 'node:path';

import { serveSite } from './site.mjs';

const folder = path.resolve(process.argv[2] || 'build/web');
const { origin } = await serveSite({ '/': folder }, Number(process.argv[3] || 0));
console.log(`Golden Hour is served at ${origin}/ (Ctrl+C stops it)`);
