// The test's web site on 127.0.0.1: the browser build's folder, the browser scenarios at /scenarios/
// and the sample cross-promotion at /promo/, as a static host serves them. GET only, files only, no
// way out of the folders.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.mp4': 'video/mp4',
  '.scenario': 'text/plain; charset=utf-8',
};

// mounts: URL prefix ("/", "/scenarios/") to a folder. Port 0: any free one.
export async function serveSite(mounts, port = 0) {
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://site').pathname);
    const prefix = Object.keys(mounts)
      .filter((p) => pathname.startsWith(p))
      .sort((a, b) => b.length - a.length)[0];
    const root = prefix && path.resolve(mounts[prefix]);
    let file = root && path.resolve(root, '.' + pathname.slice(prefix.length - 1));
    if (file && pathname.endsWith('/')) file = path.join(file, 'index.html');
    if (request.method !== 'GET' || !file || !file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'content-type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'content-type': kTypes[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
